// Starting the network services once per run, for the update check and the usage reports.
#pragma once

#include "run/program.h"

namespace quorvane::net {

// Starts the network services unless they already run; `networkReady` says whether they do.
// A failed start is tried again at the next call.
void StartNetwork(run::Program& program);

}  // namespace quorvane::net
