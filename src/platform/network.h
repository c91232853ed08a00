// The program's one use of the network: an HTTP HEAD request whose reply header it reads. The
// update check and the usage reports go through this interface, so tests can aim them at a
// loopback server or take the network away.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <limits>
#include <string>

namespace quorvane::platform {

// The most of a reply header the program looks at; the rest is never read.
inline constexpr std::size_t kMaxReplyBytes = 1023;

// The moment a request gives up, whatever its own time-outs say. Another thread may bring it
// forward while a request runs (the program ending); the request then ends soon after.
class GiveUpTime {
public:
    using Clock = std::chrono::steady_clock;

    void Set(Clock::time_point at) { at_.store(at.time_since_epoch().count()); }
    void Clear() { at_.store(kNever); }
    Clock::time_point When() const { return Clock::time_point(Clock::duration(at_.load())); }
    bool Passed() const { return Clock::now() >= When(); }

private:
    static constexpr Clock::rep kNever = std::numeric_limits<Clock::rep>::max();
    std::atomic<Clock::rep> at_{kNever};
};

class Network {
public:
    virtual ~Network() = default;
    // Starts the system's network services; true when they are ready. A failed start may be
    // tried again later. Called on the user-interface thread only.
    virtual bool Start() = 0;
    // Sends an HTTP/1.1 HEAD request for the address's path and query, with only the Host and
    // "Accept: */*" headers, and returns the reply's header text as received (status line
    // first), cut to kMaxReplyBytes; "" on any failure, and once `giveUp` has passed. May be
    // called from a thread of its own, one request at a time per thread.
    virtual std::string HeadUntil(const std::string& address, const GiveUpTime& giveUp) = 0;

    // The same, bounded by the client's own time-outs alone.
    std::string Head(const std::string& address) { return HeadUntil(address, GiveUpTime{}); }
};

}  // namespace quorvane::platform
