/*
 * Drives the update check, the network start and usage reports through a program run whose report
 * server is either a loopback HTTP server scripted per test or a recording network double. NetRun
 * builds the program on the service doubles, so the tests can set and read back shown messages,
 * browser openings, environment variables and the clock. Every action ends with Settle, which
 * waits for both background queues and then delivers update-check results, the step where message
 * boxes are shown. The tables check which reply headers count as an answer, how many requests a
 * report makes, and that nothing goes out while the network cannot start.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "loopback_server.h"
#include "net/network_start.h"
#include "net/server_addresses.h"
#include "net/update_check.h"
#include "net/usage_reports.h"
#include "platform/curl_network.h"
#include "platform/processes.h"
#include "support/service_doubles.h"
#include "support/test_folder.h"

namespace quorvane::net {
namespace {

using namespace std::chrono_literals;
using platform::MessageAnswer;
using platform::MessageBox;
using testing::Answer;
using testing::LoopbackServer;
using testing::TestFolder;

// One program run whose report server is `server`, with short network time-outs.
struct NetRun : testing::ServiceDoubles {
    // The version 1.6f becomes the s=1.60 in update-check targets, and the id 4242 becomes the
    // u=4242 in report targets.
    explicit NetRun(platform::Network& network) : program(Services(&network), folder.path()) {
        program.state.programVersion = 1.6f;
        program.prefs.id = 4242;
    }
    // Delegates with the curl member and only then fills the environment, so the tests depend on
    // the addresses being read when each request is made. The download address uses a port nothing
    // serves; only the browser double records it, which lets a test tell it apart from the
    // built-in page.
    explicit NetRun(const LoopbackServer& server) : NetRun(curl) {
        environment.variables["QUORVANE_REPORT_URL"] = server.BaseAddress();
        environment.variables["QUORVANE_DOWNLOAD_URL"] = "http://127.0.0.1:1/download";
    }

    // Waits for the network's work to end and hands its results over, as the event loop would.
    void Settle() {
        // Both queues must be idle before delivery, so that a result still in flight is not missed
        // and its message is not lost.
        program.reports.WaitIdle();
        program.updateChecks.WaitIdle();
        // Delivery runs on the test thread, as the event loop would run it, and this is where the
        // update message box is shown and answered.
        program.updateChecks.DeliverResults();
    }
    void CheckForUpdates() {
        net::CheckForUpdates(program);
        Settle();
    }
    void SendUsageReport(std::string_view text) {
        net::SendUsageReport(program, text);
        Settle();
    }

    // Declared before program, which is built last because its constructor takes this folder's
    // path and, through the delegating constructor, the curl member.
    TestFolder folder;
    platform::CurlNetwork curl{platform::HttpTimeouts{500ms, 300ms}};
    run::Program program;
};

std::string Reply(const std::string& headerLines) {
    return "HTTP/1.1 200 OK\r\n" + headerLines + "Content-Length: 0\r\n\r\n";
}

TEST(UpdateCheck, ShowsWhatTheReplySays) {
    const std::optional<MessageBox> upToDate = UpToDateMessage();
    const std::optional<MessageBox> updateAvailable = UpdateAvailableMessage();
    const std::optional<MessageBox> nothing;
    std::string filler;
    for (int line = 2; line <= 10; ++line) filler += "X-Filler: " + std::to_string(line) + "\r\n";
    struct Case {
        const char* name;
        Answer answer;
        std::optional<MessageBox> shown;
    };
    const Case cases[] = {
        {"1 on line 3", Answer::Send(Reply("Server: test\r\nQRZ-upd: 1\r\n")), upToDate},
        {"0 on line 3", Answer::Send(Reply("Server: test\r\nQRZ-upd: 0\r\n")), updateAvailable},
        {"1.7", Answer::Send(Reply("QRZ-upd: 1.7\r\n")), upToDate},
        {"empty value", Answer::Send(Reply("QRZ-upd:\r\n")), updateAvailable},
        {"lower case", Answer::Send(Reply("qrz-upd: 1\r\n")), nothing},
        {"space before colon", Answer::Send(Reply("QRZ-upd : 1\r\n")), nothing},
        {"line 10", Answer::Send(Reply(filler.substr(0, filler.rfind("X-")) + "QRZ-upd: 1\r\n")),
         upToDate},
        {"line 11", Answer::Send(Reply(filler + "QRZ-upd: 1\r\n")), nothing},
        {"past byte 1023",
         Answer::Send(Reply("X-Long: " + std::string(1010, 'a') + "\r\nQRZ-upd: 1\r\n")), nothing},
        {"other status", Answer::Send("HTTP/1.1 404 Not Found\r\nQRZ-upd: 1\r\n\r\n"), upToDate},
        {"no header", Answer::Send(Reply("")), nothing},
        {"closed", Answer::Close(), nothing},
        {"silent", Answer::Silent(), nothing},
        // Slower than the reply time-out: what came by then holds no answer.
        {"trickling", Answer::Trickle(Reply("QRZ-upd: 1\r\n"), 50ms), nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackServer server(c.answer);
        NetRun run(server);
        run.dialogs.answers = {MessageAnswer::No};

        run.CheckForUpdates();

        EXPECT_EQ(server.Targets(), std::vector<std::string>{"/qrz.php?u=update&s=1.60"});
        std::vector<MessageBox> expected;
        if (c.shown) expected.push_back(*c.shown);
        EXPECT_EQ(run.dialogs.shownMessages, expected);
        EXPECT_TRUE(run.browser.opened.empty());
    }
}

TEST(UpdateCheck, MessagesWordForWord) {
    EXPECT_EQ(UpToDateMessage(),
              (MessageBox{"Check for updates", "You already have the latest version.",
                          platform::MessageIcon::Information, platform::MessageButtons::Ok}));
    const MessageBox available = UpdateAvailableMessage();
    EXPECT_EQ(available.title, "Update available");
    EXPECT_EQ(available.text, "An update is available.\nGo to Tessmoor?");
    EXPECT_EQ(available.icon, platform::MessageIcon::Information);
    EXPECT_EQ(available.buttons, platform::MessageButtons::YesNo);
}

TEST(UpdateCheck, YesOpensTheDownloadPage) {
    // A reply of 0 offers the update, and the queued Yes follows the download link.
    LoopbackServer server(Answer::Send(Reply("QRZ-upd: 0\r\n")));
    NetRun run(server);
    run.dialogs.answers = {MessageAnswer::Yes};
    run.CheckForUpdates();
    EXPECT_EQ(run.browser.opened, std::vector<std::string>{"http://127.0.0.1:1/download"});

    // Without an address from the environment, the built-in page.
    run.environment.variables.erase("QUORVANE_DOWNLOAD_URL");
    run.dialogs.answers = {MessageAnswer::Yes};
    run.CheckForUpdates();
    EXPECT_EQ(run.browser.opened.back(), kDownloadPageAddress);
}

TEST(UpdateCheck, WithoutANetworkNothingIsSentOrShown) {
    testing::RecordingNetwork network;
    network.startSucceeds = false;
    network.reply = Reply("QRZ-upd: 0\r\n");
    // This constructor sets no environment variables, so the recorded request carries the built-in
    // report address.
    NetRun run(network);

    run.CheckForUpdates();
    EXPECT_TRUE(network.requests.empty());
    EXPECT_TRUE(run.dialogs.shownMessages.empty());
    // networkReady stays 0 after a failed start, and that is what lets the next check try again.
    EXPECT_EQ(run.program.state.networkReady, 0);

    // A failed start is tried again the next time.
    network.startSucceeds = true;
    run.dialogs.answers = {MessageAnswer::No};
    run.CheckForUpdates();
    EXPECT_EQ(network.requests,
              std::vector<std::string>{"http://reports.quorvane.invalid/qrz.php?u=update&s=1.60"});
    EXPECT_EQ(run.dialogs.shownMessages, std::vector<MessageBox>{UpdateAvailableMessage()});
    EXPECT_EQ(run.program.state.networkReady, 1);
}

TEST(NetworkStart, StartsOnceAndRetriesAfterAFailure) {
    struct CountingNetwork : testing::RecordingNetwork {
        bool Start() override {
            ++starts;
            return RecordingNetwork::Start();
        }
        int starts = 0;
    } network;
    NetRun run(network);
    network.startSucceeds = false;
    StartNetwork(run.program);
    StartNetwork(run.program);
    EXPECT_EQ(network.starts, 2);
    network.startSucceeds = true;
    StartNetwork(run.program);
    StartNetwork(run.program);
    // Two failed calls made 2 starts. The third call succeeds and the fourth finds the network
    // ready, so the count stops at 3.
    EXPECT_EQ(network.starts, 3);
    EXPECT_EQ(run.program.state.networkReady, 1);
}

TEST(UsageReport, TriesOnceMoreUnlessTheFirstReplyIs200Ok) {
    struct Case {
        const char* name;
        std::deque<Answer> answers;
        std::size_t requests;
    };
    // A first reply other than 200 OK, a closed connection, or silence leads to a second request,
    // and three queued closings still give only two.
    const Case cases[] = {
        {"200 OK", {Answer::Send("HTTP/1.1 200 OK\r\n\r\n")}, 1},
        {"404", {Answer::Send("HTTP/1.1 404 Not Found\r\n\r\n")}, 2},
        {"closed without answer", {Answer::Close()}, 2},
        {"silent", {Answer::Silent()}, 2},
        {"404 then 200", {Answer::Send("HTTP/1.1 404 Not Found\r\n\r\n")}, 2},
        {"never more than two", {Answer::Close(), Answer::Close(), Answer::Close()}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackServer server;
        server.Script(c.answers);
        NetRun run(server);

        run.SendUsageReport("OK");

        // Every attempt carries the same target: the id and the report text.
        EXPECT_EQ(server.Targets(), std::vector<std::string>(c.requests, "/qrz.php?u=4242&s=OK"));
        EXPECT_TRUE(run.dialogs.shownMessages.empty());
    }
}

TEST(UsageReport, WithoutANetworkNothingIsSent) {
    testing::RecordingNetwork network;
    network.startSucceeds = false;
    NetRun run(network);
    run.SendUsageReport("OK");
    // The exit report is held back as well while the network cannot start.
    SendExitReport(run.program, 0);
    run.Settle();
    EXPECT_TRUE(network.requests.empty());
}

TEST(UsageReport, ExitReportCarriesTheRunningTimeAndGamesStarted) {
    LoopbackServer server;
    NetRun run(server);
    // From 1000 to 96400 is 95400, which is sent as TIME-95.4. With 2 games the text gains -PB-2,
    // and with 0 games it has no such part.
    run.program.state.runStartTime = 1000;
    run.clock.now = 96400;

    SendExitReport(run.program, 2);
    SendExitReport(run.program, 0);
    run.Settle();

    EXPECT_EQ(server.Targets(), (std::vector<std::string>{"/qrz.php?u=4242&s=TIME-95.4-PB-2",
                                                          "/qrz.php?u=4242&s=TIME-95.4"}));
}

}  // namespace
}  // namespace quorvane::net
