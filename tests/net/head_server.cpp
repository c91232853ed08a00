/*
 * HeadServer accepts one connection at a time and reads its header with ReadRequest. It then asks
 * the handler for an Answer and carries it out: send and close, close without sending, send byte
 * by byte with pauses, or send and keep the socket until destruction. Serve blocks its thread, so
 * Stop, which writes a byte to a pipe, comes from another thread. Serve and Stopping poll that
 * pipe's read end, which is never drained, so once stopped it stays readable.
 */
#include "head_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace quorvane::testing {

namespace {

using SteadyClock = std::chrono::steady_clock;

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + " failed (errno " + std::to_string(errno) + ")");
}

void SendAll(int connection, const std::string& bytes) {
    for (std::size_t sent = 0; sent < bytes.size();) {
        // MSG_NOSIGNAL keeps a client that has hung up from raising SIGPIPE and ending the test
        // process.
        ssize_t n = ::send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // the client has gone; nothing more to tell it
        sent += static_cast<std::size_t>(n);
    }
}

}  // namespace

std::string ReadRequest(int connection, std::chrono::milliseconds timeout) {
    const auto deadline = SteadyClock::now() + timeout;
    std::string request;
    // The loop also ends at the deadline, on end of stream or on a receive error, returning
    // whatever arrived.
    while (request.size() < kMaxRequestBytes && request.find("\r\n\r\n") == std::string::npos) {
        // Rounding up lets a remainder under a millisecond still wait, e.g. 0.4 ms left becomes a
        // 1 ms poll instead of an early stop.
        auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now());
        if (left.count() <= 0) break;
        pollfd waitFor{connection, POLLIN, 0};
        int ready = ::poll(&waitFor, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        char buffer[1024];
        // Capping each read keeps the request within kMaxRequestBytes, e.g. at 8000 bytes read
        // only 192 more are asked for.
        const std::size_t room = std::min(sizeof buffer, kMaxRequestBytes - request.size());
        ssize_t n = ::recv(connection, buffer, room, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        request.append(buffer, static_cast<std::size_t>(n));
    }
    return request;
}

HeadServer::HeadServer(const std::string& address, std::uint16_t port, Handler handler)
    : handler_(std::move(handler)) {
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(port);
    if (::inet_pton(AF_INET, address.c_str(), &where.sin_addr) != 1) {
        throw std::runtime_error("not an IPv4 address: " + address);
    }
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) Fail("pipe");
    wakeRead_ = pipeEnds[0];
    wakeWrite_ = pipeEnds[1];
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0) Fail("socket");
    int reuse = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0) Fail("bind");
    if (::listen(listener_, 16) != 0) Fail("listen");
    socklen_t length = sizeof where;
    // Reads back the port the kernel picked when port 0 was asked for.
    if (::getsockname(listener_, reinterpret_cast<sockaddr*>(&where), &length) != 0) {
        Fail("getsockname");
    }
    port_ = ntohs(where.sin_port);
}

HeadServer::~HeadServer() {
    // Silent connections are closed only here, so their clients stay connected until the server is
    // destroyed.
    for (int connection : silentConnections_) ::close(connection);
    for (int fd : {listener_, wakeRead_, wakeWrite_}) {
        if (fd >= 0) ::close(fd);
    }
}

void HeadServer::Serve() {
    for (;;) {
        pollfd waitFor[2] = {{listener_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
        if (::poll(waitFor, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // The wake pipe is checked first, so a stop wins over a pending connection.
        if (waitFor[1].revents != 0) return;
        if (waitFor[0].revents == 0) continue;
        int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection >= 0) HandleConnection(connection);
    }
}

void HeadServer::Stop() {
    const char wake = 1;
    // A full pipe already holds a wake-up, so a failed write loses nothing.
    [[maybe_unused]] ssize_t n = ::write(wakeWrite_, &wake, 1);
}

bool HeadServer::Stopping(std::chrono::milliseconds wait) const {
    pollfd waitFor{wakeRead_, POLLIN, 0};
    // In a trickle this poll doubles as the pause between bytes, cut short when Stop has been
    // called.
    return ::poll(&waitFor, 1, static_cast<int>(wait.count())) > 0;
}

void HeadServer::HandleConnection(int connection) {
    Answer answer = handler_(ReadRequest(connection, requestTimeout));
    if (answer.kind == Answer::Kind::Trickle) {
        for (char byte : answer.bytes) {
            SendAll(connection, std::string(1, byte));
            if (Stopping(answer.pause)) break;
        }
        ::close(connection);
        return;
    }
    SendAll(connection, answer.bytes);
    if (answer.kind == Answer::Kind::Silent) {
        silentConnections_.push_back(connection);
        return;
    }
    ::close(connection);
}

}  // namespace quorvane::testing
