// The report service as deployed: nginx with deploy/nginx's configuration, on loopback.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "net/update_check.h"
#include "net/usage_reports.h"
#include "nginx-loopback/nginx_loopback.h"
#include "platform/curl_network.h"
#include "support/service_doubles.h"
#include "support/test_folder.h"

namespace quorvane::net {
namespace {

using nginxloopback::NginxLoopback;

// Sends `request` as it stands and returns the whole reply.
std::string Exchange(std::uint16_t port, const std::string& request) {
    // A raw socket sends the request bytes exactly as built, with no client library adding
    // headers. SOCK_CLOEXEC keeps the descriptor out of any child process.
    const int client = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(port);
    where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Stays empty if connecting or sending fails, which then shows up as a wrong status line in
    // the test.
    std::string reply;
    // MSG_NOSIGNAL makes a send to a closed connection return an error instead of raising a signal
    // that would end the test process.
    if (::connect(client, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0 &&
        ::send(client, request.data(), request.size(), MSG_NOSIGNAL) ==
            static_cast<ssize_t>(request.size())) {
        char buffer[4096];
        // Reads until the server closes the connection, as the Connection: close header asks, or
        // until recv reports an error.
        for (ssize_t n; (n = ::recv(client, buffer, sizeof buffer, 0)) > 0;)
            reply.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(client);
    return reply;
}

std::string Request(const std::string& method, const std::string& target) {
    return method + " " + target +
           " HTTP/1.1\r\nHost: reports\r\nAccept: */*\r\nConnection: close\r\n\r\n";
}

// Everything before the first CRLF; an empty reply gives an empty line.
std::string StatusLine(const std::string& reply) { return reply.substr(0, reply.find("\r\n")); }

// The QRZ-upd header's line, or "" without one.
std::string UpdateLine(const std::string& reply) {
    // Searching for CRLF followed by the name matches the header only at the start of a line. The
    // result is that line without its CRLF, such as QRZ-upd: 1.
    const std::size_t at = reply.find("\r\nQRZ-upd:");
    return at == std::string::npos ? "" : reply.substr(at + 2, reply.find("\r\n", at + 2) - at - 2);
}

TEST(ReportService, AnswersUpdateChecksAndReportsAndRefusesTheRest) {
    NginxLoopback service;
    struct Case {
        const char* method;
        const char* target;
        const char* status;
        const char* updateLine;
        const char* logged;  // the report text logged, if any
    };
    // Only HEAD is served. An update check gets 1 only for the exact text 1.60, so 1.600 gets 0.
    // Reports with ids 0, 4242 and 999999 are accepted. Reports are refused for 1000000, for a
    // leading zero, for an encoded line break in the text, and for an empty text. Paths other than
    // qrz.php get 404.
    const Case cases[] = {
        {"HEAD", "/qrz.php?u=update&s=1.60", "HTTP/1.1 200 OK", "QRZ-upd: 1", nullptr},
        {"HEAD", "/qrz.php?u=update&s=1.50", "HTTP/1.1 200 OK", "QRZ-upd: 0", nullptr},
        {"HEAD", "/qrz.php?u=update&s=1.600", "HTTP/1.1 200 OK", "QRZ-upd: 0", nullptr},
        {"HEAD", "/qrz.php?u=4242&s=TIME-95.4-PB-2", "HTTP/1.1 200 OK", "", "4242 TIME-95.4-PB-2"},
        {"HEAD", "/qrz.php?u=0&s=Miss-0-0-1", "HTTP/1.1 200 OK", "", "0 Miss-0-0-1"},
        {"HEAD", "/qrz.php?u=999999&s=OK", "HTTP/1.1 200 OK", "", "999999 OK"},
        {"GET", "/qrz.php?u=update&s=1.60", "HTTP/1.1 403 Forbidden", "", nullptr},
        {"GET", "/qrz.php?u=4242&s=OK", "HTTP/1.1 403 Forbidden", "", nullptr},
        {"HEAD", "/qrz.php?u=1000000&s=OK", "HTTP/1.1 403 Forbidden", "", nullptr},
        {"HEAD", "/qrz.php?u=007&s=OK", "HTTP/1.1 403 Forbidden", "", nullptr},
        {"HEAD", "/qrz.php?u=4242&s=OK%0Aforged", "HTTP/1.1 403 Forbidden", "", nullptr},
        {"HEAD", "/qrz.php?u=4242&s=", "HTTP/1.1 403 Forbidden", "", nullptr},
        {"HEAD", "/qrz.php", "HTTP/1.1 403 Forbidden", "", nullptr},
        {"HEAD", "/index.html", "HTTP/1.1 404 Not Found", "", nullptr},
    };
    std::vector<std::string> logged;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.target);
        const std::string reply = Exchange(service.port(), Request(c.method, c.target));
        EXPECT_EQ(StatusLine(reply), c.status);
        EXPECT_EQ(UpdateLine(reply), c.updateLine);
        // Only accepted reports should reach the log, in the order they were sent.
        if (c.logged) logged.push_back(c.logged);
    }

    // One line per report, in order: UTC time, installation number, report text.
    const std::vector<std::string> lines = service.WaitForReportLines(logged.size());
    ASSERT_EQ(lines.size(), logged.size());
    // YYYY-MM-DDTHH:MM:SS is 19 characters and +00:00 adds 6, which gives the 25 checked here.
    // Index 25 is a space, so the number and the text start at 26.
    const std::regex utcTime(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\+00:00)");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_TRUE(std::regex_match(lines[i].substr(0, 25), utcTime)) << lines[i];
        EXPECT_EQ(lines[i].substr(26), logged[i]);
    }
}

// The program against the service: the answer it reads, and one request per report.
TEST(ReportService, ServesTheProgram) {
    NginxLoopback service;
    testing::ServiceDoubles doubles;
    testing::TestFolder folder;
    platform::CurlNetwork network;
    run::Program program(doubles.Services(&network), folder.path());
    doubles.environment.variables["QUORVANE_REPORT_URL"] = service.BaseAddress();
    program.state.programVersion = 1.6f;
    program.prefs.id = 4242;

    // The update check and both reports are queued before any waiting. Update results are
    // delivered only once their queue is idle, and the report queue is then drained.
    CheckForUpdates(program);
    SendUsageReport(program, "OK");
    SendUsageReport(program, "TIME-12.5");
    program.updateChecks.WaitIdle();
    program.updateChecks.DeliverResults();
    program.reports.WaitIdle();

    // The service answers 1 for version 1.60, so only the up-to-date box appears. It has only an
    // Ok button, so no answer needs to be queued.
    EXPECT_EQ(doubles.dialogs.shownMessages, std::vector<platform::MessageBox>{UpToDateMessage()});
    const std::vector<std::string> lines = service.WaitForReportLines(2);
    ASSERT_EQ(lines.size(), 2u);
    // Exactly two lines, in the order sent, show that each report was answered 200 OK on its first
    // request and never repeated.
    EXPECT_EQ(lines[0].substr(26), "4242 OK");
    EXPECT_EQ(lines[1].substr(26), "4242 TIME-12.5");
}

}  // namespace
}  // namespace quorvane::net
