// Network requests on a thread of their own, one after another in the order they were added,
// so that no window waits for the server. What a request brings back is handed to the thread
// that asks for it (the event loop), which a wake-up call tells when something is ready.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/network.h"

namespace quorvane::platform {

class RequestQueue {
public:
    // Runs on the queue's thread; what it returns goes to its Done.
    using Work = std::function<std::string(Network&, const GiveUpTime&)>;
    // Runs on the thread that calls DeliverResults.
    using Done = std::function<void(const std::string& result)>;

    explicit RequestQueue(Network& network) : network_(network) {}
    // Gives up on what is left at once and waits for the thread.
    ~RequestQueue();
    RequestQueue(const RequestQueue&) = delete;
    RequestQueue& operator=(const RequestQueue&) = delete;

    // Called on the queue's thread each time a result with a Done is ready; it must be safe to
    // call from any thread. None: nobody is told.
    void SetWake(std::function<void()> wake);

    // Queues the work; the thread starts with the first work after a Finish.
    void Add(Work work, Done done = nullptr);
    // Runs the Done of every finished request, oldest first, on the calling thread.
    void DeliverResults();
    // True while some work is queued or running.
    bool Busy() const;
    // Waits until every queued work has ended (tests, benchmarks).
    void WaitIdle() const;

    // Waits until the queued work has ended, giving up on what is left at `giveUpAt`: the
    // request in progress ends then, and the works still queued run against a passed time, so
    // their requests fail at once. Results not yet delivered are dropped. Afterwards the queue
    // is empty, its thread gone, and it takes new work as before.
    void Finish(GiveUpTime::Clock::time_point giveUpAt);

private:
    struct Job {
        Work work;
        Done done;
    };
    struct Result {
        Done done;
        std::string text;
    };

    void RunJobs();

    Network& network_;
    GiveUpTime giveUp_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::deque<Job> jobs_;
    std::deque<Result> results_;
    bool running_ = false;  // a job is in progress
    bool stopping_ = false;
    std::function<void()> wake_;
    std::thread thread_;
};

}  // namespace quorvane::platform
