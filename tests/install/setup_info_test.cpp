// The installer's search on fake Steam trees: the SetupInfo.ini it writes, what the program's
// first start then finds through those hints, and what the user is told.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "first_start.h"
#include "install/install_helper.h"
#include "platform/prefs_file.h"
#include "support/fake_steam.h"
#include "support/test_folder.h"

namespace quorvane::install {
namespace {

namespace fs = std::filesystem;
using testing::FakeSteam;
using testing::TestFolder;

// The hints expected in SetupInfo.ini, as folders; none means the key must be absent.
struct Expected {
    // Field order matters: the cases build Expected by position as install path, second install
    // path, INI location, Steam path, whether the first start finds everything, and the told text.
    std::optional<fs::path> installPath, installPath2, iniLocation, steamPath;
    bool firstStartFindsAll = true;
    std::string told;  // a piece of what the user is told
};

struct Case {
    const char* name;
    // Builds the fake tree for one case inside the test folder and returns what the helper should
    // write and say.
    std::function<Expected(const fs::path& folder, FakeSteam& steam)> build;
};

// The user folder inside a prefix, the base of each expected INI location.
fs::path User(const fs::path& pfx) { return pfx / "drive_c/users/steamuser"; }
// The game folder in a library; steamapps can be given the older SteamApps spelling.
fs::path Game(const fs::path& library, const char* steamapps = "steamapps") {
    return library / steamapps / "common/Fallout New Vegas";
}

const Case kCases[] = {
    {"GameInASecondLibrary",
     [](const fs::path& folder, FakeSteam& steam) {
         const fs::path library = folder / "disk2/SteamLibrary";
         steam.AddRoot(steam.NativeRoot());
         steam.ListLibraries(steam.NativeRoot(), {library.string()});
         steam.AddGame(library);
         const fs::path pfx = steam.AddPrefix(steam.NativeRoot());
         // The expected Steam path is the library that holds the game, not the Steam root that
         // lists it.
         return Expected{Game(library), {},   User(pfx),
                         library,       true, "Game: " + Game(library).string()};
     }},
    {"PrefixInAnotherLibraryThanTheGame",
     [](const fs::path& folder, FakeSteam& steam) {
         const fs::path library = folder / "disk2/SteamLibrary";
         steam.AddRoot(steam.NativeRoot());
         steam.ListLibraries(steam.NativeRoot(), {library.string()});
         steam.AddGame(steam.NativeRoot());
         const fs::path pfx = steam.AddPrefix(library);
         // Here the game sits in the root and the prefix in the second library, so the Steam path
         // follows the game while the INI location follows the prefix.
         return Expected{Game(steam.NativeRoot()), {},   User(pfx),
                         steam.NativeRoot(),       true, "Proton prefix: " + pfx.string()};
     }},
    {"MostRecentlyUsedOfTwoPrefixes",
     [](const fs::path& folder, FakeSteam& steam) {
         const fs::path library = folder / "disk2/SteamLibrary";
         steam.AddRoot(steam.NativeRoot());
         steam.ListLibraries(steam.NativeRoot(), {library.string()});
         steam.AddGame(steam.NativeRoot());
         steam.AddPrefix(steam.NativeRoot(), "Documents", true, std::chrono::hours(24 * 30));
         // Two prefixes were last used 30 days and 2 hours ago; the hint must come from the 2-hour
         // one, even though it is in the second library.
         const fs::path recent = steam.AddPrefix(library, "Documents", true, std::chrono::hours(2));
         return Expected{Game(steam.NativeRoot()), {},   User(recent),
                         steam.NativeRoot(),       true, "most recently used of 2"};
     }},
    {"SteamAppsSpelledTheOlderWay",
     [](const fs::path&, FakeSteam& steam) {
         steam.AddRoot(steam.NativeRoot());
         steam.AddGame(steam.NativeRoot(), "SteamApps");
         const fs::path pfx = steam.AddPrefix(steam.NativeRoot(), "Documents", true,
                                              std::chrono::hours(1), "SteamApps");
         return Expected{
             Game(steam.NativeRoot(), "SteamApps"), {}, User(pfx), steam.NativeRoot(), true, ""};
     }},
    {"PrefixWithMyDocuments",
     [](const fs::path&, FakeSteam& steam) {
         steam.AddRoot(steam.NativeRoot());
         steam.AddGame(steam.NativeRoot());
         const fs::path pfx = steam.AddPrefix(steam.NativeRoot(), "My Documents");
         return Expected{Game(steam.NativeRoot()), {},   User(pfx) / "My Documents",
                         steam.NativeRoot(),       true, ""};
     }},
    {"PrefixWithBothDocumentsFoldersUsesTheOneWithTheSettings",
     [](const fs::path&, FakeSteam& steam) {
         steam.AddRoot(steam.NativeRoot());
         steam.AddGame(steam.NativeRoot());
         const fs::path pfx = steam.AddPrefix(steam.NativeRoot(), "My Documents");
         // An empty Documents folder sits next to the My Documents one that holds the settings;
         // the hint must still name My Documents.
         fs::create_directories(User(pfx) / "Documents");
         return Expected{Game(steam.NativeRoot()), {},   User(pfx) / "My Documents",
                         steam.NativeRoot(),       true, ""};
     }},
    {"FlatpakSteam",
     [](const fs::path&, FakeSteam& steam) {
         const fs::path root = steam.home / ".var/app/com.valvesoftware.Steam/.local/share/Steam";
         steam.AddRoot(root);
         steam.ListLibraries(root, {});
         steam.AddGame(root);
         const fs::path pfx = steam.AddPrefix(root);
         return Expected{Game(root), {}, User(pfx), root, true, "Steam: " + root.string()};
     }},
    {"SnapSteam",
     [](const fs::path&, FakeSteam& steam) {
         const fs::path root = steam.SnapRoot();
         steam.AddRoot(root);
         steam.ListLibraries(root, {});
         steam.AddGame(root);
         const fs::path pfx = steam.AddPrefix(root);
         return Expected{Game(root), {}, User(pfx), root, true, "Steam: " + root.string()};
     }},
    {"DotSteamLinkAndItsTargetCountOnce",
     [](const fs::path&, FakeSteam& steam) {
         // The root is added as a link, the .steam/steam one. The game and prefix are found once,
         // named through the link, and the output counts one library.
         steam.AddRoot(steam.NativeRoot(), true);
         steam.ListLibraries(steam.NativeRoot(), {});
         const fs::path linked = steam.home / ".steam/steam";
         steam.AddGame(steam.NativeRoot());
         steam.AddPrefix(steam.NativeRoot());
         return Expected{
             Game(linked), {},   User(linked / "steamapps/compatdata/22380/pfx"),
             linked,       true, "Steam: " + linked.string() + " (1 library searched)."};
     }},
    {"SteamDirFromTheEnvironment",
     [](const fs::path& folder, FakeSteam& steam) {
         const fs::path root = folder / "opt/steam";
         // The root lies under the test folder and is named only by STEAM_DIR in the fake
         // environment.
         steam.environment.variables["STEAM_DIR"] = root.string();
         steam.AddRoot(root);
         steam.AddGame(root);
         const fs::path pfx = steam.AddPrefix(root);
         return Expected{Game(root), {}, User(pfx), root, true, ""};
     }},
    {"LeftoverGameFolderWithoutTheExecutable",
     [](const fs::path& folder, FakeSteam& steam) {
         const fs::path library = folder / "disk2/SteamLibrary";
         steam.AddRoot(steam.NativeRoot());
         steam.ListLibraries(steam.NativeRoot(), {library.string()});
         // The root's game folder lacks the executable, so the copy in the second library is the
         // one hinted, and the Steam path follows it.
         steam.AddGame(steam.NativeRoot(), "steamapps", false);
         steam.AddGame(library);
         const fs::path pfx = steam.AddPrefix(library);
         return Expected{Game(library), {}, User(pfx), library, true, ""};
     }},
    {"TwoCopiesOfTheGame",
     [](const fs::path& folder, FakeSteam& steam) {
         const fs::path library = folder / "disk2/SteamLibrary";
         steam.AddRoot(steam.NativeRoot());
         steam.ListLibraries(steam.NativeRoot(), {library.string()});
         steam.AddGame(steam.NativeRoot());
         steam.AddGame(library);
         const fs::path pfx = steam.AddPrefix(steam.NativeRoot());
         // With two full copies, the root's copy is the main hint, and the library's copy becomes
         // FO3InstallPath2, which the output reports as also installed.
         return Expected{Game(steam.NativeRoot()),
                         Game(library),
                         User(pfx),
                         steam.NativeRoot(),
                         true,
                         "Also installed in: " + Game(library).string()};
     }},
    {"MalformedLibraryListStillSearchesTheRoot",
     [](const fs::path& folder, FakeSteam& steam) {
         steam.AddRoot(steam.NativeRoot());
         // The library list is cut off mid-entry: the helper reports that it could not read it but
         // still finds the game in the root itself.
         testing::WriteBytes(
             steam.NativeRoot() / "steamapps/libraryfolders.vdf",
             "\"libraryfolders\" { \"1\" { \"path\" \"" + (folder / "disk2").string());
         steam.AddGame(steam.NativeRoot());
         const fs::path pfx = steam.AddPrefix(steam.NativeRoot());
         return Expected{Game(steam.NativeRoot()), {},   User(pfx),
                         steam.NativeRoot(),       true, "Could not read the Steam library list"};
     }},
    {"RelativeLibraryPathIsIgnored",
     [](const fs::path&, FakeSteam& steam) {
         steam.AddRoot(steam.NativeRoot());
         steam.ListLibraries(steam.NativeRoot(), {"../../disk2"});
         // A relative library path is skipped and reported; with no game and no prefix, no hint is
         // written at all.
         return Expected{{}, {}, {}, {}, false, "Ignored the library \"../../disk2\""};
     }},
    {"BackslashInALibraryPathGivesNoGameHint",
     [](const fs::path& folder, FakeSteam& steam) {
         const fs::path library = folder / "odd\\name";
         steam.AddRoot(steam.NativeRoot());
         steam.ListLibraries(steam.NativeRoot(), {library.string()});
         steam.AddGame(library);
         const fs::path pfx = steam.AddPrefix(steam.NativeRoot());
         // The game is in a library whose path holds a backslash: no game or Steam path hint is
         // written, but the prefix in the root is still hinted.
         return Expected{{}, {}, User(pfx), {}, false, "which Quorvane cannot name"};
     }},
    {"GameNeverStartedSoThePrefixHasNoSettings",
     [](const fs::path&, FakeSteam& steam) {
         steam.AddRoot(steam.NativeRoot());
         steam.AddGame(steam.NativeRoot());
         // The prefix has no settings yet: all hints are written, yet the first start cannot find
         // the INI files, and the user is told to start the game once.
         const fs::path pfx = steam.AddPrefix(steam.NativeRoot(), "Documents", false);
         return Expected{
             Game(steam.NativeRoot()), {},    User(pfx),
             steam.NativeRoot(),       false, "Start Fallout: New Vegas once through Steam"};
     }},
    {"NoGameAtAll",
     [](const fs::path&, FakeSteam& steam) {
         steam.AddRoot(steam.NativeRoot());
         steam.ListLibraries(steam.NativeRoot(), {});
         return Expected{{}, {},    {},
                         {}, false, "Fallout: New Vegas was not found in any Steam library."};
     }},
    {"NoSteamAtAll",
     [](const fs::path&, FakeSteam&) {
         // Nothing is added to the fake tree, so there is no hint and no file.
         return Expected{{}, {}, {}, {}, false, "No Steam installation was found"};
     }},
};

// Renders an expected folder as the key's value. A trailing slash is added when missing, so /a/b
// and /a/b/ both give /a/b/. An absent folder gives :non:, the same default the test passes to
// ReadString for a missing key.
std::string Hint(const std::optional<fs::path>& folder) {
    if (!folder) return ":non:";
    const std::string text = folder->string();
    return text.ends_with('/') ? text : text + "/";
}

// Cases print as their names in test output.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class SetupInfo : public ::testing::TestWithParam<Case> {};

TEST_P(SetupInfo, HintsLeadTheFirstStartToTheGame) {
    TestFolder folder;
    FakeSteam steam(folder.path());
    // The case builds its tree before the helper runs, so the search sees all of it.
    const Expected expected = GetParam().build(folder.path(), steam);
    const fs::path installed = folder / "installed";
    fs::create_directories(installed);

    std::ostringstream out, err;
    ASSERT_EQ(RunInstallHelper({"setup-info", installed.string()}, steam.environment, out, err), 0)
        << err.str();
    EXPECT_NE(out.str().find(expected.told), std::string::npos) << out.str();

    // Only FO3InstallPath2 is left out, since every case that sets it also sets FO3InstallPath.
    const bool anyHint = expected.installPath || expected.iniLocation || expected.steamPath;
    platform::PrefsFile file;  // read as the program reads it
    // Open must succeed exactly when some hint is expected, so a run that finds nothing leaves no
    // readable file.
    ASSERT_EQ(file.Open(installed / "SetupInfo.ini"), anyHint) << out.str();
    file.SelectGroup("Setup");
    EXPECT_EQ(file.ReadString("FO3InstallPath", ":non:"), Hint(expected.installPath));
    EXPECT_EQ(file.ReadString("FO3InstallPath2", ":non:"), Hint(expected.installPath2));
    EXPECT_EQ(file.ReadString("FO3INILocation", ":non:"), Hint(expected.iniLocation));
    EXPECT_EQ(file.ReadString("SteamPath", ":non:"), Hint(expected.steamPath));
    file.Close();

    // Runs the program's own discovery from the installed folder, which reads the hints just
    // written.
    const testing::FirstStartFinds finds = testing::FindFromHints(installed);
    EXPECT_EQ(finds.All(), expected.firstStartFindsAll)
        << finds.falloutIni << finds.falloutPrefsIni << finds.falloutDefaultIni << finds.executable;
    // When everything is found, the user must not be told to start the game once.
    if (expected.firstStartFindsAll) {
        EXPECT_EQ(out.str().find("Start Fallout: New Vegas once"), std::string::npos) << out.str();
    }
}

// Each instance is named after its case, so the names must stay valid gtest identifiers: letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(FakeSteamTrees, SetupInfo, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvane::install
