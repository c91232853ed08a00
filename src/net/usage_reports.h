// Usage reports: short texts about a run, sent to the report server and never shown. They go
// out one after another, in the order sent, off the user-interface thread: nobody waits for them.
#pragma once

#include <string_view>

#include "run/program.h"

namespace quorvane::net {

// Queues the report with the run's installation number and returns at once; the report tries
// once more when the first reply is not "200 OK". Nothing is sent when the network cannot be
// started.
void SendUsageReport(run::Program& program, std::string_view text);

// The exit report, sent once the main window has closed: the running time since the event
// loop started and, when there were any, the number of games started from Play.
void SendExitReport(run::Program& program, int gamesStarted);

}  // namespace quorvane::net
