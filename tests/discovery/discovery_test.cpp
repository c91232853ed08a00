/*
 * Tests the code that finds the game's three settings files and its executable. Pure helpers from
 * hint_paths and the ordered candidate lists are checked against literal strings first. Then whole
 * discovery runs against fake trees written into a fresh TestFolder, and, on non-Windows hosts,
 * against fake Steam installs. Every run calls DiscoverConfigFiles and passes the HintSets it
 * returns to FindGameExecutable, so that order is required. Each run then checks prefs.config
 * slots 1 to 3, state.configMissing, where 1 means missing, and prefs.gamePath.
 */
#include "discovery/discovery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "discovery/hint_paths.h"
#include "platform/text.h"
#include "support/fake_steam.h"
#include "support/program_doubles.h"
#include "support/test_folder.h"

namespace quorvane::discovery {
namespace {

namespace fs = std::filesystem;
using testing::ProgramDoubles;
using testing::TestFolder;
using testing::WriteBytes;
using Missing = std::array<std::int32_t, 3>;

// The rows show that Folder tests for a case-sensitive suffix of name plus backslash, not a whole
// path component. "My Documents\" already ends in "Documents\", so nothing is added. "documents\"
// differs in case, so a second folder is appended.
TEST(HintPaths, FolderNameIsAddedOnlyWhenTheExactEndingIsMissing) {
    struct Row {
        std::string path, name, expected;
    };
    const Row rows[] = {
        {"C:\\Users\\Ann\\", "Documents", "C:\\Users\\Ann\\Documents\\"},
        {"C:\\Users\\Ann\\Documents\\", "Documents", "C:\\Users\\Ann\\Documents\\"},
        {"D:\\Data\\My Documents\\", "Documents", "D:\\Data\\My Documents\\"},
        {"C:\\Users\\Ann\\documents\\", "Documents", "C:\\Users\\Ann\\documents\\Documents\\"},
        {"C:\\Ann\\Documents\\", "My Documents", "C:\\Ann\\Documents\\My Documents\\"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Folder(row.path, row.name), row.expected) << row.path;
    }
    // Sep adds a backslash only when one is missing, so an empty path becomes a lone separator.
    EXPECT_EQ(Sep("C:\\Games"), "C:\\Games\\");
    EXPECT_EQ(Sep("C:\\Games\\"), "C:\\Games\\");
    EXPECT_EQ(Sep(""), "\\");
    // Normalise only turns forward slashes into backslashes; letters and case are kept.
    EXPECT_EQ(Normalise("C:/Users/Ann"), "C:\\Users\\Ann");
    // Every match is replaced whatever its case, and the replacement is inserted exactly as given,
    // here in lower case.
    EXPECT_EQ(ReplaceIgnoringCase("X\\FALLOUT.INI\\a\\Fallout.ini", "\\fallout.ini",
                                  "\\falloutprefs.ini"),
              "X\\falloutprefs.ini\\a\\falloutprefs.ini");
}

TEST(Discovery, CandidatesInTheirOrder) {
    // The four hints act as first install path, second install path, documents hint and Steam
    // root, going by the candidates produced below.
    const SetupHints hints{"C:\\Games\\Wasteland", "E:\\FNV\\", "C:/Users/Ann", "C:/Steam"};
    const std::string tail = "My Games\\FalloutNV\\Fallout.ini";
    // Slot 1 order: the documents hint normalised and given Documents by Folder, then the
    // profile's Documents, then the profile's My Documents, each followed by the same tail.
    EXPECT_EQ(ConfigCandidates(1, hints, "C:\\Documents and Settings\\Ann", ""),
              (std::vector<Candidate>{{"C:\\Users\\Ann\\Documents\\" + tail},
                                      {"C:\\Documents and Settings\\Ann\\Documents\\" + tail},
                                      {"C:\\Documents and Settings\\Ann\\My Documents\\" + tail}}));
    // The profile is not normalised; Fallout.ini's own folder is tried last, in lower case.
    EXPECT_EQ(ConfigCandidates(2, hints, "C:/Users/Bob", "X\\Fallout.ini"),
              (std::vector<Candidate>{
                  {"C:\\Users\\Ann\\Documents\\My Games\\FalloutNV\\FalloutPrefs.ini"},
                  {"C:/Users/Bob\\Documents\\My Games\\FalloutNV\\FalloutPrefs.ini"},
                  {"C:/Users/Bob\\My Documents\\My Games\\FalloutNV\\FalloutPrefs.ini"},
                  {"X\\falloutprefs.ini"}}));
    // The Steam copy is decided by its size; the install paths keep their slashes.
    const SetupHints slashes{"C:/Games/FNV", ":non:", ":non:", ":non:"};
    // Slot 3 order: the Steam copy flagged true, whose use depends on its size, then each install
    // path passed through Sep. The hints are used even when they hold ":non:".
    EXPECT_EQ(ConfigCandidates(3, slashes, "", ""),
              (std::vector<Candidate>{
                  {":non:\\steamapps\\common\\fallout new vegas\\fallout_default.ini", true},
                  {"C:/Games/FNV\\fallout_default.ini"},
                  {":non:\\fallout_default.ini"}}));
    // No separator before the executable's name.
    EXPECT_EQ(
        ExecutableCandidates(hints),
        (std::vector<std::string>{"C:\\Games\\WastelandFalloutNV.exe", "E:\\FNV\\FalloutNV.exe"}));
}

// A fake tree in the working folder; "{root}" in any text stands for the folder's absolute path.
struct DiscoveryRow {
    // Label shown by SCOPED_TRACE when a row fails.
    const char* name;
    const char* setupInfo;  // nullptr: no SetupInfo.ini
    // Value put into USERPROFILE, even when empty.
    std::string userProfile;
    // Each file is written relative to the test folder and filled with that many 'x' bytes.
    std::vector<std::pair<std::string, std::size_t>> files;  // native path, size in bytes
    // Expected stored path per slot in Windows spelling, with "{root}" allowed; "" means nothing
    // is stored.
    std::array<std::string, 3> config;
    // Expected configMissing flags, one per slot, 1 meaning missing.
    Missing missing;
    // Expected executable path in the same spelling as config, "" when none is found.
    std::string gamePath;
};

// Each pass searches again from the start and swaps the six characters of "{root}" for root, until
// no marker is left.
std::string WithRoot(std::string text, const std::string& root) {
    for (auto at = text.find("{root}"); at != std::string::npos; at = text.find("{root}")) {
        text.replace(at, 6, root);
    }
    return text;
}

// Maps backslashes to slashes and folds ASCII case, so a candidate and an on-disk path compare
// equal across both spellings.
std::string LowerWithSlashes(std::string text) {
    for (char& c : text) c = c == '\\' ? '/' : platform::AsciiLower(c);
    return text;
}

// What is stored for a file found by the Windows-spelled candidate `found`: that spelling on
// Windows; on Linux the row's file it names, as spelled on disk, with its full path.
std::string Stored(const DiscoveryRow& row, const std::string& found, const fs::path& folder) {
    // On Windows the stored value is the candidate itself, with the marker replaced by the
    // normalised folder path.
    if (platform::kHostSystem == platform::HostSystem::Windows)
        return WithRoot(found, Normalise(folder.string()));
    if (found.empty()) return "";
    // The candidate may be absolute, through "{root}", or relative like "Game\..." or
    // "C:\Users\...". So it is compared both with the full native path and with the row's relative
    // name.
    const std::string wanted = LowerWithSlashes(WithRoot(found, folder.string()));
    for (const auto& file : row.files) {
        const std::string native = (folder / file.first).string();
        if (LowerWithSlashes(native) == wanted || LowerWithSlashes(file.first) == wanted)
            return native;
    }
    // No stored path equals this text, so the expectation fails and the message names the
    // unmatched candidate.
    return "no file of the row is named " + found;
}

TEST(Discovery, FindsTheFilesInAFakeTree) {
    const std::string ini = "My Games\\FalloutNV\\";
    const std::string nativeIni = "My Games/FalloutNV/";
    // Relative hints such as "Steam" or "Game\" resolve inside the test folder. The 5000/5001 pair
    // fixes the boundary: a Steam copy is used only above 5000 bytes, otherwise the install
    // folder's copy wins. An install path without a trailing separator yields a glued executable
    // name and so finds nothing.
    const DiscoveryRow rows[] = {
        {"forward slashes and no trailing separator in the documents hint",
         "[Setup]\r\nFO3INILocation=C:/Users/Ann\r\n",
         "",
         {{"C:/Users/Ann/Documents/" + nativeIni + "Fallout.ini", 1},
          {"C:/Users/Ann/Documents/" + nativeIni + "FalloutPrefs.ini", 1}},
         {"C:\\Users\\Ann\\Documents\\" + ini + "Fallout.ini",
          "C:\\Users\\Ann\\Documents\\" + ini + "FalloutPrefs.ini", ""},
         {0, 0, 1},
         ""},
        {"a hint that is the documents folder itself gets no second Documents",
         "[Setup]\r\nFO3INILocation=C:\\Users\\Ann\\Documents\\\r\n",
         "",
         {{"C:/Users/Ann/Documents/" + nativeIni + "Fallout.ini", 1}},
         {"C:\\Users\\Ann\\Documents\\" + ini + "Fallout.ini", "", ""},
         {0, 1, 1},
         ""},
        {"a My Documents hint ends with the folder name Documents",
         "[Setup]\r\nFO3INILocation=D:\\Data\\My Documents\r\n",
         "",
         {{"D:/Data/My Documents/" + nativeIni + "Fallout.ini", 1}},
         {"D:\\Data\\My Documents\\" + ini + "Fallout.ini", "", ""},
         {0, 1, 1},
         ""},
        {"the profile's My Documents after its Documents",
         "[Setup]\r\nFO3INILocation=C:\\Nowhere\r\n",
         "C:\\Documents and Settings\\Ann",
         {{"C:/Documents and Settings/Ann/My Documents/" + nativeIni + "Fallout.ini", 1},
          {"C:/Documents and Settings/Ann/My Documents/" + nativeIni + "FalloutPrefs.ini", 1}},
         {"C:\\Documents and Settings\\Ann\\My Documents\\" + ini + "Fallout.ini",
          "C:\\Documents and Settings\\Ann\\My Documents\\" + ini + "FalloutPrefs.ini", ""},
         {0, 0, 1},
         ""},
        {"without the group Setup every hint is :non: and the profile is still tried",
         "FO3INILocation=C:\\Users\\Ann\r\n",
         "C:\\Users\\Bob",
         {{"C:/Users/Ann/Documents/" + nativeIni + "Fallout.ini", 1},
          {"C:/Users/Bob/Documents/" + nativeIni + "Fallout.ini", 1}},
         {"C:\\Users\\Bob\\Documents\\" + ini + "Fallout.ini", "", ""},
         {0, 1, 1},
         ""},
        {"a Steam copy of 5000 bytes is a stub: the install folder's copy is taken",
         "[Setup]\r\nSteamPath=Steam\r\nFO3InstallPath=Game\\\r\n",
         "",
         {{"Steam/steamapps/common/fallout new vegas/fallout_default.ini", 5000},
          {"Game/Fallout_default.ini", 10},
          {"Game/FalloutNV.exe", 1}},
         {"", "", "Game\\fallout_default.ini"},
         {1, 1, 0},
         "Game\\FalloutNV.exe"},
        {"a Steam copy of 5001 bytes is taken",
         "[Setup]\r\nSteamPath=Steam\r\nFO3InstallPath=Game\\\r\n",
         "",
         {{"Steam/steamapps/common/fallout new vegas/fallout_default.ini", 5001},
          {"Game/Fallout_default.ini", 10}},
         {"", "", "Steam\\steamapps\\common\\fallout new vegas\\fallout_default.ini"},
         {1, 1, 0},
         ""},
        {"an install path without a trailing separator misses the executable",
         "[Setup]\r\nFO3InstallPath=C:\\Games\\Wasteland\r\n",
         "",
         {{"C:/Games/Wasteland/Fallout_default.ini", 10}, {"C:/Games/Wasteland/FalloutNV.exe", 1}},
         {"", "", "C:\\Games\\Wasteland\\fallout_default.ini"},
         {1, 1, 0},
         ""},
        {"the second install path",
         "[Setup]\r\nFO3InstallPath=C:\\Gone\\\r\nFO3InstallPath2=E:\\FNV\\\r\n",
         "",
         {{"E:/FNV/Fallout_default.ini", 10}, {"E:/FNV/FalloutNV.exe", 1}},
         {"", "", "E:\\FNV\\fallout_default.ini"},
         {1, 1, 0},
         "E:\\FNV\\FalloutNV.exe"},
        {"a folder named like the file is not found",
         "[Setup]\r\nFO3INILocation=Profile\r\n",
         "",
         {{"Profile/Documents/" + nativeIni + "Fallout.ini/inside", 1}},
         {"", "", ""},
         {1, 1, 1},
         ""},
        {"a Proton prefix and Steam's folder, in other letter case",
         "[Setup]\r\nFO3INILocation={root}/pfx/drive_c/users/steamuser\r\nSteamPath={root}/"
         "steam\r\n",
         "",
         {{"pfx/drive_c/users/steamuser/Documents/" + nativeIni + "Fallout.ini", 1},
          {"pfx/drive_c/users/steamuser/Documents/" + nativeIni + "FalloutPrefs.ini", 1},
          {"steam/steamapps/common/Fallout New Vegas/Fallout_default.ini", 6000}},
         {"{root}\\pfx\\drive_c\\users\\steamuser\\Documents\\" + ini + "Fallout.ini",
          "{root}\\pfx\\drive_c\\users\\steamuser\\Documents\\" + ini + "FalloutPrefs.ini",
          "{root}\\steam\\steamapps\\common\\fallout new vegas\\fallout_default.ini"},
         {0, 0, 0},
         ""},
        {"no SetupInfo.ini: nothing is looked for, only the executable beside the program",
         nullptr,
         "Profile",
         {{"Profile/Documents/" + nativeIni + "Fallout.ini", 1},
          {"Profile/Documents/" + nativeIni + "FalloutPrefs.ini", 1},
          {"FalloutNV.exe", 1}},
         {"", "", ""},
         {1, 1, 1},
         "FalloutNV.exe"},
    };
    for (const DiscoveryRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Drive paths ("C:/Users/...") are names inside the test folder on POSIX; on Windows
        // they would name the machine's own drives, so only the other rows run there.
        const bool namesADrive =
            std::any_of(row.files.begin(), row.files.end(),
                        [](const auto& file) { return file.first.find(':') == 1; });
        if (platform::kHostSystem == platform::HostSystem::Windows && namesADrive) continue;
        // A fresh folder per row keeps files of earlier rows from being found.
        TestFolder folder;
        if (row.setupInfo)
            WriteBytes(folder / "SetupInfo.ini", WithRoot(row.setupInfo, folder.path().string()));
        for (const auto& [path, size] : row.files)
            WriteBytes(folder / path, std::string(size, 'x'));
        // The test folder is the program's working folder, which is how relative hints and the
        // executable beside the program are found.
        ProgramDoubles run(folder.path());
        run.environment.variables["USERPROFILE"] = row.userProfile;

        // FindGameExecutable takes the hints DiscoverConfigFiles returned, so it must run second.
        const HintSets hints = DiscoverConfigFiles(run.program);
        FindGameExecutable(run.program, hints);

        // Slots are indexed 1 to 3 in prefs.config, while the row's config array is indexed 0 to
        // 2.
        for (int slot = 1; slot <= 3; ++slot) {
            EXPECT_EQ(run.program.prefs.config[slot],
                      Stored(row, row.config[slot - 1], folder.path()))
                << "slot " << slot;
        }
        EXPECT_EQ(run.program.state.configMissing, row.missing);
        EXPECT_EQ(run.program.prefs.gamePath, Stored(row, row.gamePath, folder.path()));
    }
}

// What discovery finds without SetupInfo.ini, from the Steam scan alone: the three files, the
// executable, and which slots stay missing. Paths are kept as spelled on disk.
struct Found {
    // Expected paths are spelled as on disk; an empty path means nothing is stored for that slot.
    std::array<fs::path, 3> config;
    Missing missing;
    fs::path gamePath;
};

// Path of the settings folder inside a prefix, under the given documents folder name.
fs::path Settings(const fs::path& pfx, const char* documents = "Documents") {
    return pfx / "drive_c/users/steamuser" / documents / "My Games/FalloutNV";
}

// Everything found: the settings files in `settings`, the rest in the game's folder.
Found AllFound(const fs::path& settings, const fs::path& game) {
    return {{settings / "Fallout.ini", settings / "FalloutPrefs.ini", game / "Fallout_default.ini"},
            {0, 0, 0},
            game / "FalloutNV.exe"};
}

// A Steam root holding the game and its prefix.
Found GameAndPrefixIn(const testing::FakeSteam& steam, const fs::path& root) {
    // The root is registered before the game and prefix are added to it.
    steam.AddRoot(root);
    const fs::path game = steam.AddGame(root);
    return AllFound(Settings(steam.AddPrefix(root)), game);
}

// Here HOME points at the fake Steam home and USERPROFILE is left unset, so any hint can only come
// from the Steam scan.
TEST(Discovery, WithoutSetupInfoTheSteamScanGivesTheHints) {
    if (platform::kHostSystem == platform::HostSystem::Windows)
        GTEST_SKIP() << "Steam under Proton is a Linux matter";
    struct Case {
        const char* name;
        // Builds the fake Steam layout inside the folder and returns what discovery should then
        // store.
        std::function<Found(const fs::path& folder, const testing::FakeSteam& steam)> build;
    };
    const Case cases[] = {
        {"the standard Steam",
         [](const fs::path&, const testing::FakeSteam& steam) {
             return GameAndPrefixIn(steam, steam.NativeRoot());
         }},
        {"a second library",
         [](const fs::path& folder, const testing::FakeSteam& steam) {
             // The game and prefix live only in a library that the native root's list names, so
             // finding them needs that list.
             const fs::path library = folder / "disk2/SteamLibrary";
             steam.AddRoot(steam.NativeRoot());
             steam.ListLibraries(steam.NativeRoot(), {library.string()});
             const fs::path game = steam.AddGame(library);
             const fs::path pfx = steam.AddPrefix(library);
             return AllFound(Settings(pfx), game);
         }},
        {"SteamApps spelled the older way",
         [](const fs::path&, const testing::FakeSteam& steam) {
             steam.AddRoot(steam.NativeRoot());
             const fs::path game = steam.AddGame(steam.NativeRoot(), "SteamApps");
             const fs::path pfx = steam.AddPrefix(steam.NativeRoot(), "Documents", true,
                                                  std::chrono::hours(1), "SteamApps");
             return AllFound(Settings(pfx), game);
         }},
        {"a prefix with My Documents",
         [](const fs::path&, const testing::FakeSteam& steam) {
             steam.AddRoot(steam.NativeRoot());
             const fs::path game = steam.AddGame(steam.NativeRoot());
             const fs::path pfx = steam.AddPrefix(steam.NativeRoot(), "My Documents");
             return AllFound(Settings(pfx, "My Documents"), game);
         }},
        {"the Snap Steam",
         [](const fs::path&, const testing::FakeSteam& steam) {
             return GameAndPrefixIn(steam, steam.SnapRoot());
         }},
        {"the game never started: no prefix yet",
         [](const fs::path&, const testing::FakeSteam& steam) {
             // A root and game but no prefix: only the install folder's file and executable can be
             // found, so slots 1 and 2 stay missing.
             steam.AddRoot(steam.NativeRoot());
             const fs::path game = steam.AddGame(steam.NativeRoot());
             return Found{
                 {"", "", game / "Fallout_default.ini"}, {1, 1, 0}, game / "FalloutNV.exe"};
         }},
        {"no Steam",
         [](const fs::path&, const testing::FakeSteam&) {
             // Nothing is added to the fake Steam, so every slot stays missing and no executable
             // is stored.
             return Found{{"", "", ""}, {1, 1, 1}, ""};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case runs twice, and both runs expect the same result. A SetupInfo.ini naming
        // folders that do not exist must end in the same Steam-scan result as having none.
        for (const bool outdatedSetupInfo : {false, true}) {
            SCOPED_TRACE(outdatedSetupInfo ? "SetupInfo.ini names folders that are gone"
                                           : "no SetupInfo.ini");
            TestFolder folder;
            // FakeSteam writes its layout under the test folder, so each pass starts from an empty
            // tree.
            testing::FakeSteam steam(folder.path());
            const Found expected = c.build(folder.path(), steam);
            if (outdatedSetupInfo) {
                WriteBytes(folder / "SetupInfo.ini",
                           "[Setup]\r\nFO3InstallPath=/gone/Fallout New "
                           "Vegas/\r\nFO3INILocation=/gone/steamuser/\r\n");
            }
            ProgramDoubles run(folder.path());
            run.environment.variables["HOME"] = steam.home.string();

            FindGameExecutable(run.program, DiscoverConfigFiles(run.program));

            for (int slot = 1; slot <= 3; ++slot) {
                EXPECT_EQ(run.program.prefs.config[slot], expected.config[slot - 1].string())
                    << "slot " << slot;
            }
            EXPECT_EQ(run.program.state.configMissing, expected.missing);
            EXPECT_EQ(run.program.prefs.gamePath, expected.gamePath.string());
        }
    }
}

}  // namespace
}  // namespace quorvane::discovery
