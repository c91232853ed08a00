// How Play starts the game, by the rules of the host system and of where the executable lies.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/processes.h"
#include "platform/services.h"

namespace quorvane::launcher {

// Steam's own way to start Fallout: New Vegas (app id 22380), whichever way Steam is installed.
inline constexpr const char* kSteamRunAddress = "steam://rungameid/22380";

// What Play starts: a program, or, when something it needs is missing, what to tell the player.
struct GameStart {
    platform::ProcessStart process;
    std::string missing;  // not empty: what is missing and how to get it; nothing is started

    bool operator==(const GameStart&) const = default;
};

// What the start depends on, all paths native.
struct GameStartFacts {
    std::filesystem::path executable;
    std::filesystem::path workingFolder;
    std::filesystem::path settingsFile;  // the Fallout.ini being edited; "" when none
};

// The folder part of a program path: everything up to and including its last "\" or "/";
// "" when it has none.
std::string_view FolderPart(std::string_view path);

// On Windows the executable starts by itself. Elsewhere:
// - the game's FalloutNV.exe in a Steam library: Steam is asked to start the game, through the
//   desktop's steam:// handler or the steam command;
// - any other Windows executable (".exe", any letter case) in a Steam library, say a script
//   extender's loader: run by the Proton Steam uses for the game, in the game's prefix;
// - any other ".exe": run by Wine, in the prefix (a folder holding drive_c) that holds the
//   executable or the settings file, when one does;
// - anything else: started by itself.
// Programs are looked for on the environment's PATH, Steam where the installer looks for it.
GameStart PlanGameStart(const GameStartFacts& facts, platform::Environment& environment,
                        platform::HostSystem host);

// The Wine prefix holding `path`: the nearest folder above it that has a drive_c folder.
std::filesystem::path PrefixHolding(const std::filesystem::path& path);

}  // namespace quorvane::launcher
