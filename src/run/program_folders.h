// Where a run keeps the player's own files and where it reads its catalogue from.
#pragma once

#include <filesystem>

#include "platform/services.h"

namespace quorvane::run {

struct ProgramFolders {
    std::filesystem::path work;       // the player's files: QRZprefs.ini, Presets, SetupInfo.ini
    std::filesystem::path catalogue;  // holds Data\: the catalogue and its pictures, only read
};

// The file of the running program; empty where the system does not tell.
std::filesystem::path RunningProgramFile();

// A run started in a folder with its own catalogue (a build's run folder, the per-user install)
// keeps everything in that folder. A program installed under a prefix reads its catalogue from
// `installedCatalogue` (<prefix>/share/quorvane), which may be read-only, and keeps the player's
// files in $XDG_DATA_HOME/quorvane (~/.local/share/quorvane), made when missing. When neither
// holds a catalogue, everything stays in the current folder and the run tells that the catalogue
// is missing.
ProgramFolders ChooseProgramFolders(const std::filesystem::path& current,
                                    const std::filesystem::path& installedCatalogue,
                                    platform::Environment& environment);

}  // namespace quorvane::run
