// nginx serving the shipped report service configuration on a free loopback port, from a
// fresh folder of its own in the temporary folder (TMPDIR, else /tmp) and without root: only the
// listening address and the report log's path differ from what users deploy. nginx runs in the
// foreground as a child process until the object goes.
#pragma once

#include <netinet/in.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace quorvane::nginxloopback {

// 127.0.0.1 and `port`, for connecting or binding.
sockaddr_in LoopbackAddress(std::uint16_t port);

class NginxLoopback {
public:
    // Starts nginx with `workers` worker processes and waits until it accepts connections.
    // Throws std::runtime_error when it does not start.
    explicit NginxLoopback(int workers = 1);
    ~NginxLoopback();
    NginxLoopback(const NginxLoopback&) = delete;
    NginxLoopback& operator=(const NginxLoopback&) = delete;

    std::uint16_t port() const { return port_; }
    // "http://127.0.0.1:<port>/"
    std::string BaseAddress() const;
    std::filesystem::path ReportLog() const { return folder_ / "reports.log"; }
    // The report log's lines so far.
    std::vector<std::string> ReportLines() const;
    // The same once there are at least `count` of them (nginx writes a line just after its
    // answer has gone), or after a few seconds without.
    std::vector<std::string> WaitForReportLines(std::size_t count) const;

private:
    void Stop();

    std::filesystem::path folder_;
    std::uint16_t port_ = 0;
    int pid_ = -1;
};

}  // namespace quorvane::nginxloopback
