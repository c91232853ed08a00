/*
 * Checks for a newer version. CheckForUpdates queues a HEAD request on program.updateChecks, and
 * the reply callback clears the running flag, calls whenEnded and passes the reply to
 * ShowUpdateAnswer. updateCheckRunning keeps a second check from being queued while one is
 * pending. A reply without the update header shows nothing.
 */
#include "net/update_check.h"

#include "net/network_start.h"
#include "net/replies.h"
#include "net/server_addresses.h"

namespace quorvane::net {

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

platform::MessageBox UpToDateMessage() {
    return {"Check for updates", "You already have the latest version.", MessageIcon::Information,
            MessageButtons::Ok, MessageAnswer::Ok};
}

platform::MessageBox UpdateAvailableMessage() {
    return {"Update available", "An update is available.\nGo to Tessmoor?",
            MessageIcon::Information, MessageButtons::YesNo, MessageAnswer::Yes};
}

void CheckForUpdates(run::Program& program, std::function<void()> whenEnded) {
    // One check at a time; the one running ends as usual.
    if (program.state.updateCheckRunning) return;
    // Without a network the request cannot go out; the check then ends as with no reply.
    StartNetwork(program);
    // whenEnded is still called, so the caller learns that the check ended without a reply.
    if (program.state.networkReady != 1) {
        if (whenEnded) whenEnded();
        return;
    }
    const std::string address = UpdateCheckAddress(ReportServerBase(program.services.environment),
                                                   program.state.programVersion);
    program.state.updateCheckRunning = true;
    program.updateChecks.Add(
        [address](platform::Network& network, const platform::GiveUpTime& giveUp) {
            return network.HeadUntil(address, giveUp);
        },
        [&program, whenEnded = std::move(whenEnded)](const std::string& reply) {
            program.state.updateCheckRunning = false;
            if (whenEnded) whenEnded();
            ShowUpdateAnswer(program, reply);
        });
}

void ShowUpdateAnswer(run::Program& program, std::string_view reply) {
    auto& services = program.services;
    const auto newest = UpdateHeaderValue(reply);
    if (!newest) return;
    // A header value of 1 means up to date; any other value offers the download page, which opens
    // only on Yes.
    if (*newest == 1) {
        services.dialogs.ShowMessage(UpToDateMessage());
    } else if (services.dialogs.ShowMessage(UpdateAvailableMessage()) == MessageAnswer::Yes) {
        services.browser.Open(DownloadPage(services.environment));
    }
}

}  // namespace quorvane::net
