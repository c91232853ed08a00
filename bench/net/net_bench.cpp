// The network's figures, each next to what it replaces:
//   quorvane_net_bench [--old-server PROGRAM]
// - the event loop's longest gap between passes while an update check waits on a silent
//   server, next to the same request made on the loop's thread (the old way, up to its
//   30 s time-out);
// - from the main window's close to the end of the run with a silent server;
// - the report service (nginx on loopback): one request's latency while 50 idle connections are
//   held open, and HEAD throughput with 16 concurrent clients; with --old-server, the same for
//   that program, started as "PROGRAM --port N --log FILE".
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "nginx-loopback/nginx_loopback.h"
#include "platform/curl_network.h"
#include "platform/dialogs.h"
#include "platform/gui_application.h"
#include "platform/processes.h"
#include "platform/services.h"
#include "platform/toolkit.h"
#include "platform/web_browser.h"
#include "shell/event_loop.h"
#include "shell/startup.h"
#include "support/program_run.h"

namespace fs = std::filesystem;
using namespace quorvane;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Takes connections and never answers: the kernel accepts them, nobody reads.
class SilentServer {
public:
    SilentServer() : socket_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in where = nginxloopback::LoopbackAddress(0);
        socklen_t length = sizeof where;
        if (::bind(socket_, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0 ||
            ::listen(socket_, 64) != 0 ||
            ::getsockname(socket_, reinterpret_cast<sockaddr*>(&where), &length) != 0) {
            std::perror("silent server");
            std::exit(1);
        }
        port_ = ntohs(where.sin_port);
    }
    ~SilentServer() { ::close(socket_); }
    std::string BaseAddress() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    int socket_;
    std::uint16_t port_ = 0;
};

using Run = bench::ProgramRun<platform::CurlNetwork>;

platform::Event Click(int control) {
    return {platform::EventKind::Control, 0, control, platform::EventType::LeftClick};
}

// Passes of the loop, each with an event waiting, for `span`; the longest time between two.
Clock::duration LongestGap(run::Program& program, shell::Windows& windows, Clock::duration span) {
    Clock::duration longest{};
    auto last = Clock::now();
    for (const auto end = last + span; last < end;) {
        windows.main.toolkit.PostEvent({platform::EventKind::Other});
        shell::EventLoopPass(program, windows);
        const auto now = Clock::now();
        longest = std::max(longest, now - last);
        last = now;
    }
    return longest;
}

void MeasureLoopAndExit(int argc, char** argv) {
    SilentServer silent;
    ::setenv("QUORVANE_REPORT_URL", silent.BaseAddress().c_str(), 1);
    const fs::path folder = bench::PrepareFolder();
    platform::GuiApplication application(argc, argv);
    Clock::time_point closed;
    Clock::duration gap{}, clickPass{};
    {
        Run run(folder);
        shell::RunProgram(run.program, run.toolkit, [&](shell::Windows& windows) {
            auto& tk = windows.main.toolkit;
            LongestGap(run.program, windows, 500ms);  // settle: first layout
            tk.PostEvent(Click(windows.main.settingsButton));
            shell::EventLoopPass(run.program, windows);
            const auto before = Clock::now();
            tk.PostEvent(Click(windows.settings.updateButton));
            shell::EventLoopPass(run.program, windows);
            clickPass = Clock::now() - before;
            gap = LongestGap(run.program, windows, 3s);
            closed = Clock::now();
            tk.PostEvent(
                {platform::EventKind::Close, windows.main.window, 0, platform::EventType::None});
        });
    }
    const auto ended = Clock::now();
    std::printf(
        "update check on a silent server: the click's pass %.2f ms, then the longest gap between "
        "passes over 3 s %.2f ms\n",
        Ms(clickPass), Ms(gap));
    std::printf("main window closed to end of run (silent server, exit report pending): %.0f ms\n",
                Ms(ended - closed));

    // The old way: the same request on the loop's thread holds every pass until it gives up.
    platform::CurlNetwork network;
    network.Start();
    const auto start = Clock::now();
    network.Head(silent.BaseAddress() + "qrz.php?u=update&s=1.60");
    std::printf("  baseline, the request on the loop's thread: one gap of %.0f ms\n",
                Ms(Clock::now() - start));
    fs::remove_all(folder);
}

// One exchange on a new connection; false when no reply came within `wait`.
bool HeadRequest(std::uint16_t port, Clock::duration wait) {
    const int client = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    timeval limit{
        static_cast<time_t>(std::chrono::duration_cast<std::chrono::seconds>(wait).count()), 0};
    ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    sockaddr_in where = nginxloopback::LoopbackAddress(port);
    static const std::string request =
        "HEAD /qrz.php?u=update&s=1.60 HTTP/1.1\r\nHost: reports\r\nAccept: */*\r\nConnection: "
        "close\r\n\r\n";
    bool answered = false;
    if (::connect(client, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0 &&
        ::send(client, request.data(), request.size(), MSG_NOSIGNAL) ==
            static_cast<ssize_t>(request.size())) {
        char buffer[1024];
        answered = ::recv(client, buffer, sizeof buffer, 0) > 0;
    }
    ::close(client);
    return answered;
}

void MeasureService(const char* name, std::uint16_t port) {
    // 50 connections that say nothing, then one real request.
    std::vector<int> idle;
    for (int i = 0; i < 50; ++i) {
        const int connection = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in where = nginxloopback::LoopbackAddress(port);
        if (::connect(connection, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0)
            idle.push_back(connection);
    }
    std::this_thread::sleep_for(100ms);
    const auto start = Clock::now();
    const bool answered = HeadRequest(port, 30s);
    const auto latency = Clock::now() - start;
    for (int connection : idle) ::close(connection);
    if (answered) {
        std::printf("%s: one request with %zu idle connections open: %.2f ms\n", name, idle.size(),
                    Ms(latency));
    } else {
        std::printf("%s: one request with %zu idle connections open: no answer within %.0f ms\n",
                    name, idle.size(), Ms(latency));
    }
    std::this_thread::sleep_for(500ms);

    // 16 clients, each sending one request after another for 3 s.
    std::atomic<long> done{0};
    std::atomic<bool> stop{false};
    std::vector<std::thread> clients;
    for (int i = 0; i < 16; ++i) {
        clients.emplace_back([&] {
            while (!stop) {
                if (HeadRequest(port, 5s)) ++done;
            }
        });
    }
    std::this_thread::sleep_for(3s);
    stop = true;
    for (auto& client : clients) client.join();
    std::printf("%s: HEAD throughput with 16 clients: %.0f requests/s\n", name,
                static_cast<double>(done) / 3.0);
}

// Another server program on a free port, for comparison.
void MeasureOtherServer(const std::string& program) {
    const fs::path log =
        fs::temp_directory_path() / ("quorvane-net-bench-" + std::to_string(::getpid()) + ".log");
    const std::uint16_t port = 20000 + static_cast<std::uint16_t>(::getpid() % 20000);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const std::string portText = std::to_string(port);
        ::execl(program.c_str(), program.c_str(), "--port", portText.c_str(), "--log", log.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    std::this_thread::sleep_for(500ms);
    MeasureService("old server", port);
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    fs::remove(log);
}

}  // namespace

int main(int argc, char** argv) {
    std::string oldServer;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--old-server") oldServer = argv[i + 1];
    }
    MeasureLoopAndExit(argc, argv);
    {
        nginxloopback::NginxLoopback nginx(2);
        MeasureService("nginx (2 workers)", nginx.port());
    }
    if (!oldServer.empty()) MeasureOtherServer(oldServer);
    return 0;
}
