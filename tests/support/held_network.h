// A network whose requests wait until the test lets them go, or until their give-up time
// passes: a silent server without real time-outs, so tests can look at the program while a
// request hangs.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "platform/network.h"

namespace quorvane::testing {

class HeldNetwork : public platform::Network {
public:
    explicit HeldNetwork(std::string reply = "HTTP/1.1 200 OK\r\nQRZ-upd: 1\r\n\r\n")
        : reply_(std::move(reply)) {}

    bool Start() override { return true; }
    std::string HeadUntil(const std::string& address, const platform::GiveUpTime& giveUp) override {
        std::unique_lock lock(mutex_);
        requests_.push_back(address);
        ++waiting_;
        changed_.notify_all();
        // Looked at again and again: the give-up time may be brought forward meanwhile.
        while (!released_ && !giveUp.Passed())
            changed_.wait_for(lock, std::chrono::milliseconds(5));
        --waiting_;
        if (!released_) givenUpAt_.push_back(giveUp.When());
        changed_.notify_all();
        return released_ ? reply_ : std::string();
    }

    // From now on every request is answered at once.
    void Release() {
        const std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    // Waits until `count` requests have arrived in all and one of them is being held.
    void AwaitHeld(std::size_t count = 1) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return requests_.size() >= count && waiting_ > 0; });
    }
    int Waiting() const {
        const std::lock_guard lock(mutex_);
        return waiting_;
    }
    std::vector<std::string> Requests() const {
        const std::lock_guard lock(mutex_);
        return requests_;
    }
    // The give-up time of every request that ended by giving up.
    std::vector<platform::GiveUpTime::Clock::time_point> GivenUpAt() const {
        const std::lock_guard lock(mutex_);
        return givenUpAt_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    const std::string reply_;
    bool released_ = false;
    int waiting_ = 0;
    std::vector<std::string> requests_;
    std::vector<platform::GiveUpTime::Clock::time_point> givenUpAt_;
};

}  // namespace quorvane::testing
