// SetupInfo.ini, the installer's hints for the program's first start, kept in the working
// folder: its name, its one group and its keys. The installer writes it (setup_hints.h); the
// program's discovery reads it.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace quorvane::install {

inline constexpr const char* kSetupInfoFileName = "SetupInfo.ini";
inline constexpr const char* kSetupInfoGroup = "Setup";

// The hints, each absent when the file has no key for it.
struct SetupHints {
    std::optional<std::string> installPath;   // FO3InstallPath: the game folder
    std::optional<std::string> installPath2;  // FO3InstallPath2: another copy of the game
    std::optional<std::string> iniLocation;   // FO3INILocation: the folder above Documents
    std::optional<std::string> steamPath;  // SteamPath: the library whose steamapps holds the game

    bool Any() const { return installPath || installPath2 || iniLocation || steamPath; }
};

// Each key of the group with the hint it holds, in the order the installer writes them.
struct SetupInfoKey {
    const char* key;
    std::optional<std::string> SetupHints::*hint;
};
inline constexpr std::array<SetupInfoKey, 4> kSetupInfoKeys{{
    {"FO3InstallPath", &SetupHints::installPath},
    {"FO3InstallPath2", &SetupHints::installPath2},
    {"FO3INILocation", &SetupHints::iniLocation},
    {"SteamPath", &SetupHints::steamPath},
}};

}  // namespace quorvane::install
