/*
 * Builds the report address from the server base, the installation's id and the text, and queues a
 * task that sends it as a HEAD request. SendExitReport only assembles its text from the run's
 * start time, the clock's current tick and the game count.
 */
#include "net/usage_reports.h"

#include "net/network_start.h"
#include "net/replies.h"
#include "net/report_texts.h"
#include "net/server_addresses.h"

namespace quorvane::net {

void SendUsageReport(run::Program& program, std::string_view text) {
    StartNetwork(program);
    if (program.state.networkReady != 1) return;

    const std::string address =
        UsageReportAddress(ReportServerBase(program.services.environment), program.prefs.id, text);
    // The task captures the address by value, since it runs after this call has returned.
    program.reports.Add([address](platform::Network& network, const platform::GiveUpTime& giveUp) {
        if (!ReportAccepted(network.HeadUntil(address, giveUp))) {
            network.HeadUntil(address, giveUp);  // one retry, whatever it brings
        }
        return std::string();
    });
}

void SendExitReport(run::Program& program, int gamesStarted) {
    SendUsageReport(program, ExitReportText(program.state.runStartTime,
                                            program.services.clock.TickMs(), gamesStarted));
}

}  // namespace quorvane::net
