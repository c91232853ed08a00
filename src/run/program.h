// The state of one run of the program, in one place: the services it talks to, its working
// folder, its preferences, the start-up state and the setting model.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "catalogue/model.h"
#include "platform/dialogs.h"
#include "platform/network.h"
#include "platform/prefs_file.h"
#include "platform/processes.h"
#include "platform/request_queue.h"
#include "platform/services.h"
#include "platform/web_browser.h"
#include "run/game_slots.h"
#include "run/program_prefs.h"

namespace quorvane::run {

struct Services {
    platform::Dialogs& dialogs;
    platform::Clock& clock;
    platform::RandomSource& random;
    platform::Environment& environment;
    platform::Network& network;
    platform::WebBrowser& browser;
    platform::ProcessStarter& processes;
};

struct StartupState {
    float programVersion = 0;
    // 1 = the configuration file of that slot was not found; by SlotIndex.
    std::array<std::int32_t, kSlotCount> configMissing{};
    std::int32_t prefsLoaded = 0;  // 1 once the preferences have been read
    std::uint32_t runStartTime = 0;
    std::int32_t networkReady = 0;  // 1 once the network services have started
    std::int32_t gamesStarted =
        0;  // games started directly by Play in this run, for the exit report
    bool updateCheckRunning = false;  // from the update check's request until its answer is in

    bool AnyConfigMissing() const {
        for (std::int32_t flag : configMissing) {
            if (flag == 1) return true;
        }
        return false;
    }
};

class Program {
public:
    // Without a catalogue folder, the catalogue lies in the working folder.
    Program(Services services, std::filesystem::path workDir,
            std::filesystem::path catalogueDir = {})
        : services(services),
          workDir(std::move(workDir)),
          catalogueDir(catalogueDir.empty() ? this->workDir
                                            : std::filesystem::path(std::move(catalogueDir))) {}

    // A path as the program spells it (Windows style, relative to the working folder) on disk.
    std::filesystem::path Native(std::string_view programPath) const;
    // A catalogue file ("Data\Images\...") on disk: relative paths start in the catalogue folder.
    std::filesystem::path CatalogueFile(std::string_view programPath) const;
    // The path as the system spells what it names, for storing and showing.
    std::string OnDisk(std::string_view programPath) const;

    Services services;
    const std::filesystem::path workDir;       // the player's own files
    const std::filesystem::path catalogueDir;  // holds Data\, which the program only reads
    platform::PrefsFile prefsFile;             // the one open preferences set, if any
    ProgramPrefs prefs;
    StartupState state;
    catalogue::Catalogue catalogue;
    // The network's work, off the user-interface thread: the usage reports go out one after
    // another in the order sent; the update check has its own queue, so that it never waits
    // behind a report to a silent server.
    platform::RequestQueue reports{services.network};
    platform::RequestQueue updateChecks{services.network};
};

// Thrown by EndProgram and caught where the run began, so that every window and service is
// released on the way out and the run ends with its exit code.
struct ProgramEnded {
    int exitCode = 0;
};

// Opens QRZprefs.ini and, only if that succeeds, writes all twelve keys into it. Does nothing,
// silently, when the file cannot be opened (read-only mode).
void SaveProgramPrefs(Program& program);

// The single way a run ends: releases what the run holds and ends it with exit code 0.
[[noreturn]] void EndProgram(Program& program);

}  // namespace quorvane::run
