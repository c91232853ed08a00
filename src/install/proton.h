// Which Proton Steam runs Fallout: New Vegas with, so that a program from the game's folder
// (a script extender's loader) can be run the same way, in the game's own prefix.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "install/steam_scan.h"

namespace quorvane::install {

// Steam's own name of an official Proton by its folder: "Proton 8.0" is proton_8, "Proton 5.13"
// proton_513, "Proton - Experimental" proton_experimental, "Proton Hotfix" proton_hotfix.
// "" for any other folder.
std::string ProtonToolName(const std::string& folderName);

// The "proton" script of the tool `root` maps the game to in its config/config.vdf (the game's
// CompatToolMapping entry, else the entry for all games), when that tool is installed in a
// library of the survey or in the root's compatibilitytools.d; else that of the newest numbered
// Proton installed in a library. None when no Proton is installed.
std::optional<std::filesystem::path> GameProton(const SteamSurvey& survey,
                                                const std::filesystem::path& root);

}  // namespace quorvane::install
