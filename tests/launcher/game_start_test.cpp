// Play's start on Linux, end to end through the real process start: stand-in programs on PATH
// (and stand-in Protons in fake Steam libraries) record the arguments, the variables Play sets
// and the working folder they were started with.
#include "launcher/game_start.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "launcher/launcher.h"
#include "launcher/messages.h"
#include "platform/qt_processes.h"
#include "run/program.h"
#include "support/fake_steam.h"
#include "support/service_doubles.h"
#include "support/test_folder.h"

namespace quorvane::launcher {
namespace {

namespace fs = std::filesystem;
using testing::FakeSteam;
using testing::TestFolder;
using testing::WriteBytes;

// The folder part runs up to and including the last separator of either kind. In the mixed path
// the final backslash wins over the earlier slash. With no separator, or no text, it is empty.
TEST(GameStart, FolderPartKeepsItsLastSeparator) {
    EXPECT_EQ(FolderPart("C:\\Games\\FNV\\FalloutNV.exe"), "C:\\Games\\FNV\\");
    EXPECT_EQ(FolderPart("/home/ann/fnv/FalloutNV.exe"), "/home/ann/fnv/");
    EXPECT_EQ(FolderPart("D:\\mixed/fnv\\FalloutNV.exe"), "D:\\mixed/fnv\\");
    EXPECT_EQ(FolderPart("FalloutNV.exe"), "");
    EXPECT_EQ(FolderPart(""), "");
}

// On Windows the plan starts the executable itself, with no arguments, the facts' working folder
// and no added variables, and it carries no message, whatever the environment holds.
TEST(GameStart, WindowsStartsEveryExecutableByItself) {
    testing::MapEnvironment environment;
    const GameStartFacts facts{"C:\\Steam\\steamapps\\common\\Fallout New Vegas\\nvse_loader.exe",
                               "C:\\Steam\\", ""};
    EXPECT_EQ(PlanGameStart(facts, environment, platform::HostSystem::Windows),
              (GameStart{{facts.executable, {}, facts.workingFolder, {}}, ""}));
}

// The owner gets all rights and the group gets read and execute. The last case writes its script
// without calling this, so the system refuses to start it.
void MakeRunnable(const fs::path& file) {
    fs::permissions(file, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

// A stand-in program: writes what it was started with to `record`, all at once.
std::string StandInScript(const fs::path& record) {
    // The record goes to a .part file and is then renamed, so WaitForRecord, which only checks
    // that the file exists, never reads it half written. ${NAME-unset} prints "unset" only for an
    // unset variable, so a set but empty variable shows as empty. pwd -P resolves links, which
    // matches fs::canonical in Record.
    return "#!/bin/sh\n{\n"
           "  echo \"program=$0\"\n"
           "  for a in \"$@\"; do echo \"arg=$a\"; done\n"
           "  echo \"cwd=$(pwd -P)\"\n"
           "  echo \"WINEPREFIX=${WINEPREFIX-unset}\"\n"
           "  echo \"STEAM_COMPAT_DATA_PATH=${STEAM_COMPAT_DATA_PATH-unset}\"\n"
           "  echo \"STEAM_COMPAT_CLIENT_INSTALL_PATH=${STEAM_COMPAT_CLIENT_INSTALL_PATH-unset}\"\n"
           "} > '" +
           record.string() + ".part'\nmv '" + record.string() + ".part' '" + record.string() +
           "'\n";
}

// Builds the exact text the recording script writes, line for line and in the same order.
// Variables not passed stay "unset", which is the expectation for a start that sets none of them.
std::string Record(const fs::path& program, const std::vector<std::string>& arguments,
                   const fs::path& folder, const std::string& winePrefix = "unset",
                   const std::string& compatData = "unset",
                   const std::string& steamRoot = "unset") {
    std::string text = "program=" + program.string() + "\n";
    for (const std::string& argument : arguments) text += "arg=" + argument + "\n";
    return text + "cwd=" + fs::canonical(folder).string() + "\nWINEPREFIX=" + winePrefix +
           "\nSTEAM_COMPAT_DATA_PATH=" + compatData +
           "\nSTEAM_COMPAT_CLIENT_INSTALL_PATH=" + steamRoot + "\n";
}

// The stand-in started detached: its record appears when it has run.
std::string WaitForRecord(const fs::path& record) {
    // Polls every 50 ms for up to 200 tries, about ten seconds, because the program runs detached
    // and may write its record after StartGame has returned.
    for (int i = 0; i < 200 && !fs::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return testing::ReadBytes(record);
}

// One tree, what Play is asked to start in it, and what must happen.
struct Tree {
    fs::path executable;
    // Goes into prefs.config[1]; it is left empty when the case has no settings file.
    fs::path settingsFile;
    std::vector<std::string> onPath;  // stand-ins put on PATH: "wine", "steam", "xdg-open"
    bool steamHandler = false;        // a desktop entry that opens steam:// addresses
    std::string expectedRecord;       // what the stand-in records; "" when nothing may start
    std::string expectedMessage;      // the "Play" box's text; "" for none
};

// build lays out one case's files under the test folder and the given FakeSteam, then returns the
// tree with that case's expectations. bin and record are the folder and the file the recording
// scripts use.
struct Case {
    const char* name;
    std::function<Tree(const fs::path& folder, const FakeSteam& steam, const fs::path& bin,
                       const fs::path& record)>
        build;
};

const std::string kSteamAddress = kSteamRunAddress;

fs::path Loader(const fs::path& game) {
    WriteBytes(game / "nvse_loader.exe", "MZ");
    return game / "nvse_loader.exe";
}

// A loader run by `proton` in the game's prefix under `steamapps`, Steam's root being `root`.
Tree ProtonRun(const fs::path& proton, const fs::path& loader, const fs::path& steamapps,
               const fs::path& root) {
    // Proton is called as "run <loader>" in the loader's folder. WINEPREFIX stays unset.
    // STEAM_COMPAT_DATA_PATH names compatdata/22380 under the library's steamapps folder, and
    // STEAM_COMPAT_CLIENT_INSTALL_PATH names Steam's root.
    return {loader,
            {},
            {},
            false,
            Record(proton, {"run", loader.string()}, loader.parent_path(), "unset",
                   (steamapps / "compatdata/22380").string(), root.string()),
            ""};
}

const Case kCases[] = {
    {"the game's executable goes to the desktop's steam:// handler",
     [](const fs::path&, const FakeSteam& steam, const fs::path& bin, const fs::path&) {
         steam.AddRoot(steam.NativeRoot());
         const fs::path game = steam.AddGame(steam.NativeRoot());
         return Tree{game / "FalloutNV.exe",
                     {},
                     {"xdg-open", "steam"},
                     true,
                     Record(bin / "xdg-open", {kSteamAddress}, game),
                     ""};
     }},
    {"without a handler the steam command is asked",
     [](const fs::path&, const FakeSteam& steam, const fs::path& bin, const fs::path&) {
         steam.AddRoot(steam.NativeRoot());
         // Here the game sits under "SteamApps". Without the handler, the steam command gets the
         // same address.
         const fs::path game = steam.AddGame(steam.NativeRoot(), "SteamApps");
         return Tree{game / "FalloutNV.exe",
                     {},
                     {"xdg-open", "steam"},
                     false,
                     Record(bin / "steam", {kSteamAddress}, game),
                     ""};
     }},
    {"no Steam at all",
     [](const fs::path&, const FakeSteam& steam, const fs::path&, const fs::path&) {
         steam.AddRoot(steam.NativeRoot());
         const fs::path game = steam.AddGame(steam.NativeRoot());
         // xdg-open is on PATH, but there is no handler and no steam command, so nothing starts
         // and kSteamMissing is told.
         return Tree{game / "FalloutNV.exe", {}, {"wine", "xdg-open"}, false, "", kSteamMissing};
     }},
    {"a steam:// handler but no xdg-open",
     [](const fs::path&, const FakeSteam& steam, const fs::path&, const fs::path&) {
         steam.AddRoot(steam.NativeRoot());
         const fs::path game = steam.AddGame(steam.NativeRoot());
         // The handler exists but xdg-open is not on PATH, so nothing starts and kXdgOpenMissing
         // is told.
         return Tree{game / "FalloutNV.exe", {}, {"wine"}, true, "", kXdgOpenMissing};
     }},
    {"a loader runs with the Proton Steam maps the game to, in the game's prefix",
     [](const fs::path&, const FakeSteam& steam, const fs::path&, const fs::path& record) {
         const fs::path root = steam.NativeRoot();
         steam.AddRoot(root);
         const fs::path game = steam.AddGame(root);
         steam.AddPrefix(root);
         const fs::path proton8 = steam.AddProton(root, "Proton 8.0", StandInScript(record));
         steam.AddProton(root, "Proton 9.0", StandInScript(record));
         // The mapping names the tool "proton_8", which must lead to the "Proton 8.0" folder even
         // though "Proton 9.0" is newer.
         steam.MapGameToTool(root, "proton_8");
         Tree tree = ProtonRun(proton8, Loader(game), root / "steamapps", root);
         tree.onPath = {"wine", "steam"};  // neither is used
         tree.steamHandler = true;
         return tree;
     }},
    {"unmapped, the newest numbered Proton of any library; the game's library keeps its spelling",
     [](const fs::path& folder, const FakeSteam& steam, const fs::path&, const fs::path& record) {
         const fs::path root = steam.NativeRoot();
         const fs::path library = folder / "disk2/SteamLibrary";
         steam.AddRoot(root);
         steam.ListLibraries(root, {library.string()});
         const fs::path game = steam.AddGame(library, "SteamApps");
         steam.AddPrefix(library, "Documents", true, std::chrono::hours(1), "SteamApps");
         steam.AddProton(root, "Proton 8.0", StandInScript(record));
         steam.AddProton(root, "Proton - Experimental", StandInScript(record));
         // Choosing "Proton 10.0" over "Proton 9.0" means versions are compared as numbers,
         // because as text "9" sorts after "1". "Proton - Experimental" has no number and is
         // passed over.
         const fs::path newest = steam.AddProton(library, "Proton 10.0", StandInScript(record));
         steam.AddProton(library, "Proton 9.0", StandInScript(record));
         // Compat data comes from the game's library, spelled SteamApps, while the client path
         // stays at Steam's root.
         return ProtonRun(newest, Loader(game), library / "SteamApps", root);
     }},
    {"a tool added by hand, as the mapping names it",
     [](const fs::path&, const FakeSteam& steam, const fs::path&, const fs::path& record) {
         const fs::path root = steam.SnapRoot();
         steam.AddRoot(root);
         const fs::path game = steam.AddGame(root);
         steam.AddProton(root, "Proton 9.0", StandInScript(record));
         const fs::path custom = root / "compatibilitytools.d/GE-Proton9-20/proton";
         WriteBytes(custom, StandInScript(record));
         MakeRunnable(custom);
         // The mapping names the compatibilitytools.d folder directly, and that folder's proton
         // script runs instead of the installed Proton 9.0.
         steam.MapGameToTool(root, "GE-Proton9-20");
         return ProtonRun(custom, Loader(game), root / "steamapps", root);
     }},
    {"no Proton installed",
     [](const fs::path&, const FakeSteam& steam, const fs::path&, const fs::path&) {
         steam.AddRoot(steam.NativeRoot());
         const fs::path game = steam.AddGame(steam.NativeRoot());
         // Wine, steam and the handler are all present, but a loader needs Proton, so
         // kProtonMissing is told.
         return Tree{Loader(game), {}, {"wine", "steam"}, true, "", kProtonMissing};
     }},
    {"a game in a Lutris prefix runs with Wine in that prefix",
     [](const fs::path& folder, const FakeSteam&, const fs::path& bin, const fs::path&) {
         const fs::path prefix = folder / "Games/fallout-new-vegas";
         const fs::path game = prefix / "drive_c/GOG Games/Fallout New Vegas";
         WriteBytes(game / "FalloutNV.exe", "MZ");
         // The folder holding drive_c becomes WINEPREFIX for a game inside it. The executable is
         // the only argument, and its folder is the working folder.
         return Tree{
             game / "FalloutNV.exe",
             {},
             {"wine"},
             false,
             Record(bin / "wine", {(game / "FalloutNV.exe").string()}, game, prefix.string()),
             ""};
     }},
    {"an executable outside a prefix runs in the prefix of the Fallout.ini being edited",
     [](const fs::path& folder, const FakeSteam&, const fs::path& bin, const fs::path&) {
         const fs::path prefix = folder / ".wine-fnv";
         const fs::path ini = prefix / "drive_c/users/ann/Documents/My Games/FalloutNV/Fallout.ini";
         WriteBytes(ini, "[General]\r\n");
         WriteBytes(folder / "FNV/FalloutNV.exe", "MZ");
         // The executable lies outside any prefix, so the prefix is taken from the settings file's
         // path: the folder above its drive_c.
         return Tree{folder / "FNV/FalloutNV.exe",
                     ini,
                     {"wine"},
                     false,
                     Record(bin / "wine", {(folder / "FNV/FalloutNV.exe").string()}, folder / "FNV",
                            prefix.string()),
                     ""};
     }},
    {"no prefix anywhere: Wine's own",
     [](const fs::path& folder, const FakeSteam&, const fs::path& bin, const fs::path&) {
         WriteBytes(folder / "FNV/FalloutNV.exe", "MZ");
         WriteBytes(folder / "ini/Fallout.ini", "[General]\r\n");
         // Neither the executable nor the settings file lies under a drive_c, so wine starts with
         // WINEPREFIX unset.
         return Tree{
             folder / "FNV/FalloutNV.exe",
             folder / "ini/Fallout.ini",
             {"wine"},
             false,
             Record(bin / "wine", {(folder / "FNV/FalloutNV.exe").string()}, folder / "FNV"),
             ""};
     }},
    {"no Wine",
     [](const fs::path& folder, const FakeSteam&, const fs::path&, const fs::path&) {
         WriteBytes(folder / "FNV/FalloutNV.exe", "MZ");
         // Steam, xdg-open and the handler are all present, but an executable outside any Steam
         // library needs wine, so kWineMissing is told.
         return Tree{
             folder / "FNV/FalloutNV.exe", {}, {"steam", "xdg-open"}, true, "", kWineMissing};
     }},
    {"a native program starts by itself",
     [](const fs::path& folder, const FakeSteam&, const fs::path&, const fs::path& record) {
         const fs::path script = folder / "FNV/start-fnv.sh";
         WriteBytes(script, StandInScript(record));
         MakeRunnable(script);
         // A runnable script starts as itself, with no arguments and its own folder as the working
         // folder; the wine on PATH is not used.
         return Tree{script, {}, {"wine"}, false, Record(script, {}, folder / "FNV"), ""};
     }},
    {"a start that fails is told",
     [](const fs::path& folder, const FakeSteam&, const fs::path&, const fs::path&) {
         WriteBytes(folder / "FNV/start-fnv.sh", "#!/bin/sh\n");  // not executable
         // The script is not executable, so the system refuses the start and the message names its
         // path.
         return Tree{folder / "FNV/start-fnv.sh",
                     {},
                     {"wine"},
                     false,
                     "",
                     StartFailedText(folder / "FNV/start-fnv.sh")};
     }},
};

TEST(GameStart, WhatPlayStartsOnLinux) {
    if (platform::kHostSystem == platform::HostSystem::Windows)
        GTEST_SKIP() << "Windows starts executables itself";
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new folder, so no record or script from an earlier case is left behind.
        TestFolder folder;
        FakeSteam steam(folder.path());
        const fs::path bin = folder / "bin";
        const fs::path record = folder / "record.txt";
        const Tree tree = c.build(folder.path(), steam, bin, record);
        for (const std::string& name : tree.onPath) {
            WriteBytes(bin / name, StandInScript(record));
            MakeRunnable(bin / name);
        }
        const fs::path data = steam.home / ".local/share";
        if (tree.steamHandler) {
            WriteBytes(data / "applications/steam.desktop",
                       "[Desktop Entry]\nType=Application\nName=Steam\nExec=steam %U\n"
                       "MimeType=x-scheme-handler/steam;x-scheme-handler/steamlink;\n");
        }

        testing::ServiceDoubles doubles;
        doubles.environment.variables["HOME"] = steam.home.string();
        // Only bin holds programs; the relative entry after it points at nothing the test creates.
        doubles.environment.variables["PATH"] = bin.string() + ":relative/bin";
        doubles.environment.variables["XDG_DATA_HOME"] = data.string();
        doubles.environment.variables["XDG_DATA_DIRS"] = (folder / "share").string();
        // The real starter is used, so the programs really run, and their records prove what was
        // started.
        platform::QtProcessStarter starter;
        run::Program program({doubles.dialogs, doubles.clock, doubles.random, doubles.environment,
                              doubles.network, doubles.browser, starter},
                             folder.path());
        program.prefs.gamePath = tree.executable.string();
        program.prefs.config[1] = tree.settingsFile.string();

        // StartGame returns true exactly when no message is expected. A problem is told in a
        // single message box and leaves no record.
        EXPECT_EQ(StartGame(program), tree.expectedMessage.empty());
        if (tree.expectedMessage.empty()) {
            EXPECT_TRUE(doubles.dialogs.shownMessages.empty());
            EXPECT_EQ(WaitForRecord(record), tree.expectedRecord);
        } else {
            ASSERT_EQ(doubles.dialogs.shownMessages.size(), 1u);
            EXPECT_EQ(doubles.dialogs.shownMessages[0], PlayProblem(tree.expectedMessage));
            EXPECT_FALSE(fs::exists(record));
        }
    }
}

}  // namespace
}  // namespace quorvane::launcher
