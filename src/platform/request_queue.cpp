/*
 * Runs queued work one job at a time on a worker thread that Add starts when none runs. Each
 * result with a Done goes to results_, which DeliverResults drains on the caller's thread. mutex_
 * guards all shared state, and changed_ wakes the worker and WaitIdle. Finish stops and joins the
 * worker, drops undelivered results and resets the queue.
 */
#include "platform/request_queue.h"

namespace quorvane::platform {

RequestQueue::~RequestQueue() { Finish(GiveUpTime::Clock::now()); }

void RequestQueue::SetWake(std::function<void()> wake) {
    const std::lock_guard lock(mutex_);
    wake_ = std::move(wake);
}

void RequestQueue::Add(Work work, Done done) {
    const std::lock_guard lock(mutex_);
    jobs_.push_back({std::move(work), std::move(done)});
    // A thread joined by Finish is no longer joinable, so the next Add starts a fresh one.
    if (!thread_.joinable()) thread_ = std::thread(&RequestQueue::RunJobs, this);
    changed_.notify_all();
}

void RequestQueue::RunJobs() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
        // While stopping, queued jobs still run until none are left.
        if (jobs_.empty()) return;  // stopping, with nothing left
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        running_ = true;
        // The lock is released during the work, so Add, Busy and DeliverResults are not held up by
        // a request.
        lock.unlock();
        std::string text = job.work(network_, giveUp_);
        lock.lock();
        running_ = false;
        if (job.done) {
            results_.push_back({std::move(job.done), std::move(text)});
            // Told under the lock, so that Finish cannot take the wake-up away half-way.
            if (wake_) wake_();
        }
        changed_.notify_all();
    }
}

void RequestQueue::DeliverResults() {
    std::deque<Result> ready;
    {
        const std::lock_guard lock(mutex_);
        // Swapped out so that each Done runs without the lock and may itself call Add.
        ready.swap(results_);
    }
    for (Result& result : ready) result.done(result.text);
}

bool RequestQueue::Busy() const {
    const std::lock_guard lock(mutex_);
    return running_ || !jobs_.empty();
}

void RequestQueue::WaitIdle() const {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !running_ && jobs_.empty(); });
}

void RequestQueue::Finish(GiveUpTime::Clock::time_point giveUpAt) {
    std::thread thread;
    {
        const std::lock_guard lock(mutex_);
        if (!thread_.joinable()) return;
        giveUp_.Set(giveUpAt);
        stopping_ = true;
        thread = std::move(thread_);
        changed_.notify_all();
    }
    // Joined outside the lock, which the worker still needs in order to end.
    thread.join();
    const std::lock_guard lock(mutex_);
    results_.clear();
    stopping_ = false;
    giveUp_.Clear();
}

}  // namespace quorvane::platform
