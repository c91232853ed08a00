// Where the Browse dialogs of the setup and settings windows open, so that a player on Linux
// starts near the game's files rather than in the program's folder.
#pragma once

#include <string>
#include <string_view>

#include "platform/dialogs.h"
#include "run/program.h"

namespace quorvane::discovery {

// The folder of `current` when it names a file; else the folder of a known Fallout.ini or
// FalloutPrefs.ini; else the game's settings folder (Documents/My Games/FalloutNV) in the Proton
// prefix Steam made; else the home folder. On Windows "": the dialog's own choice.
std::string BrowseStartFolder(const run::Program& program, std::string_view current);

// A file-open dialog titled `title` with `filters` (first one chosen), opening in
// BrowseStartFolder and listing hidden folders, where ~/.steam and the Wine prefixes lie.
platform::FileDialog BrowseFileDialog(const run::Program& program, std::string_view title,
                                      std::string_view filters, std::string_view current);

}  // namespace quorvane::discovery
