// One program run for a benchmark: a working folder that starts normally, the real clock,
// randomness and environment, the network the benchmark chooses, and dialogs, browser and
// process start that only record. Needs QUORVANE_SOURCE_DIR and QUORVANE_PICTURES_DIR.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dialogs.h"
#include "platform/processes.h"
#include "platform/services.h"
#include "platform/toolkit.h"
#include "platform/web_browser.h"
#include "run/program.h"
#include "support/doubles.h"

namespace quorvane::bench {

// A working folder with the shipped catalogue, its pictures and the demo game files, set up
// so that the program starts normally (no first run).
inline std::filesystem::path PrepareFolder() {
    namespace fs = std::filesystem;
    fs::path folder = fs::temp_directory_path() / ("quorvane-bench-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path source = QUORVANE_SOURCE_DIR;
    fs::copy(source / "demo", folder, fs::copy_options::recursive);
    fs::copy(source / "data/Data", folder / "Data", fs::copy_options::recursive);
    fs::copy(fs::path(QUORVANE_PICTURES_DIR), folder / "Data",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::ofstream(folder / "QRZprefs.ini", std::ios::binary)
        << "Width = 800\r\nHeight = 600\r\nUseFontName = Segoe UI\r\nUseFontSize = 10\r\n"
           "Config1 = Profile\\Documents\\My Games\\FalloutNV\\Fallout.ini\r\n"
           "Config2 = Profile\\Documents\\My Games\\FalloutNV\\FalloutPrefs.ini\r\n"
           "Config3 = Game\\Fallout New Vegas\\Fallout_default.ini\r\nGamePath = \r\n"
           "BP_Save = 0\r\nBP_Exit = 0\r\nTip1Given = 0\r\nID = 1\r\n";
    return folder;
}

template <class NetworkType>
struct ProgramRun {
    testing::ScriptedDialogs dialogs;
    platform::SystemClock clock;
    platform::SystemRandom random;
    platform::SystemEnvironment environment;
    NetworkType network;
    testing::RecordingWebBrowser browser;
    testing::RecordingProcessStarter processes;
    platform::Toolkit toolkit;
    run::Program program;

    explicit ProgramRun(const std::filesystem::path& folder)
        : program(run::Services{dialogs, clock, random, environment, network, browser, processes},
                  folder) {}
};

}  // namespace quorvane::bench
