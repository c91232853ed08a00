// "Check for updates": asks the report server whether this version is the newest and offers
// the download page when it is not.
#pragma once

#include <functional>
#include <string_view>

#include "platform/dialogs.h"
#include "run/program.h"

namespace quorvane::net {

platform::MessageBox UpToDateMessage();
platform::MessageBox UpdateAvailableMessage();

// Sends the program's version to the report server off the user-interface thread and returns
// at once. When the reply is in (its result delivered by the event loop), `whenEnded` runs and
// then the reply's message shows; at once when the network cannot be started. Any failure (no
// network, no reply, a reply without the answer) shows nothing. While a check runs, another
// is not started: the running one's end is the answer.
void CheckForUpdates(run::Program& program, std::function<void()> whenEnded = nullptr);

// Shows what the update check's reply says: one of the two messages, or nothing.
void ShowUpdateAnswer(run::Program& program, std::string_view reply);

}  // namespace quorvane::net
