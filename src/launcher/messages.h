// The message boxes and file dialogs of Play and of the settings window, word for word as the
// user sees them.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/dialogs.h"

namespace quorvane::launcher {

// Play found no executable: never set (a path under five characters) or gone.
platform::MessageBox ExecutableNotFoundQuestion();
platform::MessageBox ExecutableMissingQuestion();
platform::FileDialog FindExecutableDialog();

// Play cannot start the game: what is missing and how to get it.
inline constexpr const char* kWineMissing =
    "Wine is not installed. Install the wine package, or start the game from Steam.";
inline constexpr const char* kSteamMissing =
    "Steam was not found. Install Steam (the steam-installer package) and start it once, or choose "
    "another executable in Settings.";
inline constexpr const char* kXdgOpenMissing =
    "xdg-open is not installed, so Steam cannot be asked to start the game. Install the xdg-utils "
    "package, or start the game from Steam.";
inline constexpr const char* kProtonMissing =
    "Proton is not installed in any Steam library. Install Proton in Steam (Library, Tools), or "
    "start the game from Steam.";
// The start of `program` failed.
std::string StartFailedText(const std::filesystem::path& program);
// The box that tells it, titled "Play".
platform::MessageBox PlayProblem(std::string_view text);

// OK in the settings window with a Fallout.ini path that cannot be read.
platform::MessageBox CantApplyMessage();

inline constexpr const char* kConfigFileFilters = "Configuration files (.ini)|*.ini|All files|*.*";
inline constexpr const char* kExecutableFilters = "Executables|*.exe|All files|*.*";

}  // namespace quorvane::launcher
