// Keeping what the main window shows in step with the game's files on disk while the program
// runs: other programs (the game, its launcher, other tools) change them, and the user may name
// other files in the settings window.
#pragma once

#include "run/program.h"
#include "shell/event_loop.h"

namespace quorvane::shell {

// Watches the three game files the preferences name now, instead of any watched before.
void WatchGameFiles(run::Program& program, Windows& windows);

// A watched game file changed: reads the files again and shows the values that changed, in the
// list and in the open setting's editor. Edits not applied yet stay.
void OnGameFilesChanged(run::Program& program, Windows& windows);

// The user named other game files: watches them and reads them as above.
void OnGameFilesRenamed(run::Program& program, Windows& windows);

}  // namespace quorvane::shell
