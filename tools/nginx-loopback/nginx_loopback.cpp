/*
 * Runs nginx on the shipped report site inside a private temporary folder. The constructor makes
 * the folder and picks a port with FreePort. It rewrites the site through Site and Replace, writes
 * a main configuration from MainConfig, then forks and execs nginx. It polls with Accepts until
 * the port answers or the child exits. Stop sends SIGTERM, reaps the child and deletes the folder.
 * It shares pid_ and folder_ with the constructor, and it runs on both failure paths after a
 * successful fork and from the destructor. ReportLines and WaitForReportLines only read the log
 * file that Site pointed nginx at.
 */
#include "nginx-loopback/nginx_loopback.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace quorvane::nginxloopback {

namespace {

namespace fs = std::filesystem;

// A port nobody listens on right now, as the system hands them out.
std::uint16_t FreePort() {
    // Binding to port 0 makes the kernel choose an unused port, and getsockname reads back which
    // one. The socket is closed before returning so that nginx can bind the same port afterwards.
    const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in where = LoopbackAddress(0);
    socklen_t length = sizeof where;
    if (probe < 0 || ::bind(probe, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0 ||
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&where), &length) != 0) {
        // The socket can exist even when bind or getsockname failed, so it is closed before the
        // throw.
        if (probe >= 0) ::close(probe);
        throw std::runtime_error("no free loopback port");
    }
    ::close(probe);
    // sin_port is in network byte order, so ntohs turns it back into the port number. For example,
    // port 8080 reads as 0x901F on a little-endian host until ntohs turns it back.
    return ntohs(where.sin_port);
}

// True once something accepts a TCP connection on the loopback port; the constructor polls this to
// learn that nginx is listening. A socket that cannot be created counts as not accepting yet.
bool Accepts(std::uint16_t port) {
    const int client = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (client < 0) return false;
    sockaddr_in where = LoopbackAddress(port);
    const bool connected =
        ::connect(client, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0;
    ::close(client);
    return connected;
}

// The whole file as bytes. A file that cannot be opened yields an empty string, because nothing is
// inserted into the string stream.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Only the first occurrence is replaced. A missing `from` throws, so a site that has lost a
// placeholder stops startup instead of serving with the packaged address or log path.
void Replace(std::string& text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at == std::string::npos) throw std::runtime_error("the nginx site has no \"" + from + "\"");
    text.replace(at, from.size(), to);
}

// The shipped site with its listening address and report log moved here.
std::string Site(const fs::path& folder, std::uint16_t port) {
    std::string site = ReadAll(QUORVANE_NGINX_SITE);
    Replace(site, "listen 80;", "listen 127.0.0.1:" + std::to_string(port) + ";");
    Replace(site, "/var/log/nginx/quorvane-reports.log", (folder / "reports.log").string());
    return site;
}

// The main configuration a packaged nginx would have, in the folder. Run as root, nginx hands
// its workers to an unprivileged user (Debian's has no "nobody" group); the log files are opened
// before that, so the workers can still write them.
std::string MainConfig(const fs::path& folder, int workers) {
    const std::string f = folder.string();
    // daemon off keeps nginx in the foreground as the forked process itself, so pid_ is nginx and
    // kill and waitpid reach it directly.
    std::string config = "daemon off;\nworker_processes " + std::to_string(workers) + ";\n";
    if (::geteuid() == 0) config += "user nobody nogroup;\n";
    config += "pid " + f + "/nginx.pid;\nerror_log " + f + "/error.log;\n";
    config += "events { worker_connections 1024; }\nhttp {\n";
    // Every temporary body path points into the folder's temp/ subfolder, which the constructor
    // creates, instead of nginx's compiled-in locations.
    for (const char* temp : {"client_body", "proxy", "fastcgi", "uwsgi", "scgi"}) {
        config += std::string("  ") + temp + "_temp_path " + f + "/temp/" + temp + ";\n";
    }
    // The rewritten site is included by absolute path from the folder.
    config += "  include " + f + "/quorvane-reports.conf;\n}\n";
    return config;
}

// Returns the first of the two usual install paths that is executable. Otherwise it returns the
// bare name, which execlp looks up in PATH.
std::string NginxProgram() {
    for (const char* path : {"/usr/sbin/nginx", "/usr/local/sbin/nginx"}) {
        if (::access(path, X_OK) == 0) return path;
    }
    return "nginx";
}

}  // namespace

// Both the port and the address go through hton*, because bind and connect expect network byte
// order.
sockaddr_in LoopbackAddress(std::uint16_t port) {
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(port);
    where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return where;
}

NginxLoopback::NginxLoopback(int workers) {
    // mkdtemp overwrites the six X's in place and creates the folder, so the pattern has to live
    // in a writable buffer.
    std::string pattern = (fs::temp_directory_path() / "quorvane-nginx-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder for nginx");
    folder_ = pattern;
    fs::create_directories(folder_ / "temp");
    // Workers that run as another user reach nothing in the folder but what nginx opened for them.
    fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    // The port is chosen before the site is written, because Site bakes it into the listen line.
    port_ = FreePort();
    std::ofstream(folder_ / "quorvane-reports.conf") << Site(folder_, port_);
    std::ofstream(folder_ / "nginx.conf") << MainConfig(folder_, workers);

    // All strings are built before fork, so the child only calls setenv, execlp and _exit.
    const std::string program = NginxProgram();
    const std::string prefix = folder_.string() + "/";
    const std::string config = (folder_ / "nginx.conf").string();
    const std::string errors = (folder_ / "error.log").string();
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    // Child: nginx gets the folder as prefix (-p), the written config (-c) and the error log (-e).
    // Exit status 127 reports an exec failure to a later waitpid.
    if (pid_ == 0) {
        // The report log's times are UTC.
        ::setenv("TZ", "UTC", 1);
        ::execlp(program.c_str(), program.c_str(), "-p", prefix.c_str(), "-c", config.c_str(), "-e",
                 errors.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Up to 200 tries 25 ms apart, about five seconds, waiting for the port to accept.
    for (int tries = 0; tries < 200; ++tries) {
        if (Accepts(port_)) return;
        int status = 0;
        // A child that has already exited is reaped here. pid_ is cleared so that Stop does not
        // signal or wait on it again. The error log is read before Stop deletes the folder.
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            const std::string errorLog = ReadAll(folder_ / "error.log");
            Stop();
            throw std::runtime_error("nginx did not start: " + errorLog);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    // Still not listening after every try: Stop kills and reaps nginx before the throw.
    Stop();
    throw std::runtime_error("nginx did not start listening on port " + std::to_string(port_));
}

NginxLoopback::~NginxLoopback() { Stop(); }

// A second call only repeats the folder removal, since pid_ is -1 after the first.
void NginxLoopback::Stop() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    // Removal errors are swallowed, so neither Stop nor the destructor throws from here.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

std::string NginxLoopback::BaseAddress() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

// Re-reads the whole log on each call. A log that does not exist yet gives no lines.
std::vector<std::string> NginxLoopback::ReportLines() const {
    std::vector<std::string> lines;
    std::istringstream text(ReadAll(ReportLog()));
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
}

// Polls every 10 ms, up to 200 times (about two seconds). It returns whatever is there at the end,
// which can be fewer than `count`; a count of 0 returns at once.
std::vector<std::string> NginxLoopback::WaitForReportLines(std::size_t count) const {
    for (int tries = 0; tries < 200; ++tries) {
        std::vector<std::string> lines = ReportLines();
        if (lines.size() >= count) return lines;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return ReportLines();
}

}  // namespace quorvane::nginxloopback
