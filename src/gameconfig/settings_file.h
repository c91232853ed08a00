// Which files may serve as the game's settings files: only regular 8-bit text files are read
// line by line or rewritten, so that a binary file, a UTF-16 file, a device or a pipe chosen
// by mistake is neither destroyed nor able to hang or exhaust the program.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "gameconfig/game_files.h"
#include "platform/dialogs.h"
#include "platform/files.h"

namespace quorvane::gameconfig {

// The bytes of the file when it is a text settings file; none otherwise.
std::optional<std::string> ReadSettingsFile(const std::filesystem::path& path);

// For a window in which the user names a game file (`shown` as the user named it, `native` on
// disk): true, after a message titled `windowTitle` that names the file and says why, when it
// is there but is not a text settings file. A missing or unreadable file is not refused here:
// each window has its own rule for it.
bool RefuseGameFile(platform::Dialogs& dialogs, std::string_view windowTitle,
                    std::string_view shown, const std::filesystem::path& native);

// Apply's guard for the file of `slot`, which every write reads: true, after a message naming
// the file, when it is there but is not a text settings file; it is then left as it is. (A
// preset's copy, the other destination of a write, is the program's own file and is replaced.)
bool RefuseUnsafeGameFile(const GameFiles& files, int slot);

}  // namespace quorvane::gameconfig
