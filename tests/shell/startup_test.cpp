/*
 * Drives the program's start-up through FakeRun, which supplies scripted dialogs, a settable
 * clock, a network double and an atSetupWindow hook. The tests cover a first run discovered from
 * SetupInfo.ini hints, a normal start that leaves QRZprefs.ini untouched, a missing category
 * index, and a folder without write access. They also cover CheckConfigFiles' marking of slots,
 * the setup window where the user locates files, and the reports sent before and after the main
 * window. Hooks on the setup window post clicks on browse and continue buttons, and each browse
 * takes the next path from dialogs.chosenFiles. StartReports drops the exit report so tests can
 * compare start reports alone.
 */
#include "shell/startup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/fake_run.h"
#include "support/held_network.h"
#include "support/test_folder.h"
#include "support/unprivileged.h"

namespace quorvane::shell {
namespace {

namespace fs = std::filesystem;
using platform::GiveUpTime;
using platform::MessageBox;
using platform::MessageButtons;
using platform::MessageIcon;
using testing::FakeRun;
using testing::ReadBytes;
using testing::TestFolder;
using testing::WriteBytes;

// Expected first message when QRZprefs.ini cannot be written; the run then goes on with every
// preference at its default.
const MessageBox kReadOnlyMode{"Error",
                               "Failed to write configuration file.\nProgram will start in "
                               "read-only mode.\n\nError code: QZ03",
                               MessageIcon::Warning, MessageButtons::Ok};
// Expected as the only message when Data/Categories.ini is absent; the run still ends with code 0.
const MessageBox kIndexMissing{
    "Error", "File missing: \"Data\\Category.ini\"\nReinstall the program.\n\nError code: QZ01",
    MessageIcon::Stop, MessageButtons::Ok};

// The reports a run sent, leaving out the exit report.
std::vector<std::string> StartReports(const testing::RecordingNetwork& network) {
    std::vector<std::string> reports;
    for (const std::string& address : network.requests) {
        // Exit reports carry "&s=TIME-", so an address ending in "&s=TIME-95.4" is dropped, while
        // those with "&s=OK" or "&s=PPFAIL" are kept in their sent order.
        if (address.find("&s=TIME-") == std::string::npos) reports.push_back(address);
    }
    return reports;
}

void WriteCatalogue(const TestFolder& folder) {
    // One category with one setting keyed fDefaultWorldFOV; the first-run test expects the
    // catalogue to record it as its field-of-view setting.
    WriteBytes(folder / "Data/Categories.ini", "Display*\r\n");
    WriteBytes(folder / "Data/Display.txt",
               "NAME|Field of view\r\nCONFIG|fDefaultWorldFOV\r\nDEFAULT|75\r\n");
}

// The game's files where the installer's hints lead a first run, like the demo set-up, as they
// are kept: on Windows as the hints spell them, elsewhere as spelled on disk.
struct FoundFiles {
    std::string config1, config2, config3, game;
};
// On Windows the paths are relative with backslashes and keep the hints' lower-case
// "fallout_default.ini" although the file on disk is "Fallout_default.ini". Elsewhere they are
// absolute and spelled as on disk.
FoundFiles FoundIn(const TestFolder& folder) {
    if (platform::kHostSystem == platform::HostSystem::Windows) {
        return {"Profile\\Documents\\My Games\\FalloutNV\\Fallout.ini",
                "Profile\\Documents\\My Games\\FalloutNV\\FalloutPrefs.ini",
                "Game\\fallout_default.ini", "Game\\FalloutNV.exe"};
    }
    return {(folder / "Profile/Documents/My Games/FalloutNV/Fallout.ini").string(),
            (folder / "Profile/Documents/My Games/FalloutNV/FalloutPrefs.ini").string(),
            (folder / "Game/Fallout_default.ini").string(),
            (folder / "Game/FalloutNV.exe").string()};
}

void WriteDiscoverableGame(const TestFolder& folder, bool withExecutable = true) {
    // The two hints lead discovery to the profile's documents folder and to the Game folder, where
    // the three settings files and, optionally, the executable are written.
    WriteBytes(folder / "SetupInfo.ini",
               "[Setup]\r\nFO3INILocation=Profile\r\nFO3InstallPath=Game\\\r\n");
    WriteBytes(folder / "Profile/Documents/My Games/FalloutNV/Fallout.ini", "[Display]\r\n");
    WriteBytes(folder / "Profile/Documents/My Games/FalloutNV/FalloutPrefs.ini", "[Display]\r\n");
    WriteBytes(folder / "Game/Fallout_default.ini", "[Display]\r\n");
    // Leaving the executable out makes the first run report PPFAIL after OK, as the report tests
    // expect.
    if (withExecutable) WriteBytes(folder / "Game/FalloutNV.exe", "MZ");
}

// A left click on the given control, posted from setup-window hooks to press browse and continue
// buttons.
platform::Event Click(int control) {
    return {platform::EventKind::Control, 0, control, platform::EventType::LeftClick};
}

// With no QRZprefs.ini and every file discoverable, the setup window never opens. All twelve keys
// are written in this fixed order with the found paths and the drawn ID. The run start time is
// taken from the fake clock, here 1234.
TEST(StartUp, FirstRunWritesTheTwelveLines) {
    TestFolder folder;
    WriteCatalogue(folder);
    WriteDiscoverableGame(folder);
    FakeRun run(folder.path());
    run.clock.now = 1234;
    int setupWindows = 0;
    run.atSetupWindow = [&](const discovery::SetupWindow&) { ++setupWindows; };

    EXPECT_EQ(run.Run(), 0);

    EXPECT_EQ(setupWindows, 0);
    const FoundFiles found = FoundIn(folder);
    EXPECT_EQ(ReadBytes(folder / "QRZprefs.ini"),
              "Width = 800\r\nHeight = 600\r\nUseFontName = Segoe UI\r\nUseFontSize = 10\r\n"
              "Config1 = " +
                  found.config1 + "\r\nConfig2 = " + found.config2 +
                  "\r\nConfig3 = " + found.config3 + "\r\nGamePath = " + found.game +
                  "\r\nBP_Save = 0\r\n"
                  "BP_Exit = 0\r\nTip1Given = 0\r\nID = 4242\r\n");
    EXPECT_FLOAT_EQ(run.program.state.programVersion, 1.6f);
    EXPECT_EQ(run.program.state.prefsLoaded, 1);
    EXPECT_EQ(run.program.state.runStartTime, 1234u);
    EXPECT_EQ(run.program.catalogue.categoryCount, 1);
    EXPECT_EQ(run.program.catalogue.fovSetting, (catalogue::SettingRef{0, 1}));
}

// The prefs file holds a lower-case key, a blank line and a comment that a save would normalise.
// It stays byte for byte and time for time the same, so a normal start never writes it.
TEST(StartUp, NormalStartDoesNotRewriteThePreferences) {
    TestFolder folder;
    WriteCatalogue(folder);
    WriteBytes(folder / "ini/Fallout.ini", "[Display]\r\n");
    WriteBytes(folder / "ini/FalloutPrefs.ini", "[Display]\r\n");
    const std::string prefs =
        "width=1024\r\n\r\n; kept as typed\r\nConfig1=ini\\Fallout.ini\r\nConfig2 = "
        "ini\\falloutprefs.ini\r\n"
        "Config3=null\r\nID=77\r\n";
    WriteBytes(folder / "QRZprefs.ini", prefs);
    const auto before = fs::last_write_time(folder / "QRZprefs.ini");
    FakeRun run(folder.path());

    EXPECT_EQ(run.Run(), 0);

    EXPECT_EQ(ReadBytes(folder / "QRZprefs.ini"), prefs);
    EXPECT_EQ(fs::last_write_time(folder / "QRZprefs.ini"), before);
    EXPECT_EQ(run.program.prefs.width, 1024);
    EXPECT_EQ(run.program.prefs.id, 77);
    // Config2 is spelled in lower case, yet the check still treats it as present, so every slot
    // reads as found.
    EXPECT_EQ(run.program.state.configMissing, (std::array<std::int32_t, 3>{0, 0, 0}));
    EXPECT_TRUE(run.dialogs.shownMessages.empty());
}

TEST(StartUp, MissingCategoryIndexShowsQz01AndEndsWithCodeZero) {
    TestFolder folder;
    WriteDiscoverableGame(folder);
    FakeRun run(folder.path());

    EXPECT_EQ(run.Run(), 0);

    ASSERT_EQ(run.dialogs.shownMessages.size(), 1u);
    EXPECT_EQ(run.dialogs.shownMessages[0], kIndexMissing);
    // The first run was done before the catalogue was looked for.
    EXPECT_TRUE(fs::exists(folder / "QRZprefs.ini"));
    // The start time stays 0 because the run ends at the message, before the main window opens.
    EXPECT_EQ(run.program.state.runStartTime, 0u);
}

TEST(StartUp, WriteProtectedFolderStartsInReadOnlyMode) {
    TestFolder folder;
    WriteCatalogue(folder);
    WriteDiscoverableGame(folder);
    std::string failure;
    // Made before the rights are given up: it makes the run's own temporary folder.
    FakeRun run(folder.path());
    // The lambda's result decides the check, so every expectation inside is folded into one
    // returned boolean.
    EXPECT_TRUE(testing::RunWithoutWriteAccess(folder.path(), [&] {
        // Discovery found everything, but the preferences read as defaults ("null"): the check
        // opens the setup window with all three missing, and the user locates them.
        bool allNotFound = false;
        int setupWindows = 0;
        run.atSetupWindow = [&](const discovery::SetupWindow& setup) {
            ++setupWindows;
            allNotFound =
                setup.boxes[0].notFound && setup.boxes[1].notFound && setup.boxes[2].notFound;
            // Each box's browse takes the next entry of chosenFiles in order, then continue closes
            // the window.
            for (const auto& box : setup.boxes) run.toolkit.PostEvent(Click(box.browse));
            run.toolkit.PostEvent(Click(setup.continueButton));
        };
        const std::string chosen1 =
            (folder / "Profile/Documents/My Games/FalloutNV/Fallout.ini").string();
        run.dialogs.chosenFiles = {
            chosen1, (folder / "Profile/Documents/My Games/FalloutNV/FalloutPrefs.ini").string(),
            (folder / "Game/Fallout_default.ini").string()};
        if (run.Run() != 0) return false;
        // QZ03, then the run goes on with every preference at its default.
        const auto& shown = run.dialogs.shownMessages;
        const auto& prefs = run.program.prefs;
        // The located Config1 path is held in memory although nothing can be saved. ID stays 0 and
        // the font rule reads the defaults.
        return !shown.empty() && shown[0] == kReadOnlyMode && prefs.width == 800 &&
               setupWindows == 1 && allNotFound && prefs.config[1] == chosen1 && prefs.id == 0 &&
               !prefs.HasOwnFont() &&
               run.program.state.configMissing == std::array<std::int32_t, 3>{0, 0, 0} &&
               run.program.catalogue.categoryCount == 1;
    }));
    // The file was never created, confirming that nothing was written under the missing rights.
    EXPECT_FALSE(fs::exists(folder / "QRZprefs.ini"));
}

TEST(ConfigCheck, MarksSlotsWhoseFileIsGone) {
    struct Row {
        const char* name;
        std::string config1, config2, config3;
        std::array<std::int32_t, 3> missing;
    };
    const std::string longMissing = "ini\\gone\\Fallout_default.ini";  // longer than 16
    // With "null" in slot 3, or an empty slot 3 when slots 1 and 2 exist, the slot stays unmarked.
    // An empty slot 3 is marked once slot 2 is gone, and "null" in all three marks every slot. A
    // folder path counts as present.
    const Row rows[] = {
        {"all present",
         "ini\\Fallout.ini",
         "ini\\FalloutPrefs.ini",
         "ini\\Fallout_default.ini",
         {0, 0, 0}},
        {"short slot-3 path tolerated",
         "ini\\Fallout.ini",
         "ini\\FalloutPrefs.ini",
         "null",
         {0, 0, 0}},
        {"long slot-3 path missing",
         "ini\\Fallout.ini",
         "ini\\FalloutPrefs.ini",
         longMissing,
         {0, 0, 1}},
        {"slot 2 gone", "ini\\Fallout.ini", "ini\\gone.ini", "", {0, 1, 1}},
        {"a folder counts as present", "ini", "ini\\FalloutPrefs.ini", "", {0, 0, 0}},
        {"nothing configured", "null", "null", "null", {1, 1, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestFolder folder;
        WriteBytes(folder / "ini/Fallout.ini", "");
        WriteBytes(folder / "ini/FalloutPrefs.ini", "");
        WriteBytes(folder / "ini/Fallout_default.ini", "");
        FakeRun run(folder.path());
        run.program.prefs.config.items = {row.config1, row.config2, row.config3};
        CheckConfigFiles(run.program);
        EXPECT_EQ(run.program.state.configMissing, row.missing);
        // The check sets prefsLoaded to 1 in every row, whatever it finds missing.
        EXPECT_EQ(run.program.state.prefsLoaded, 1);
    }
}

// Both runs use the same folder, so the second reads the preferences the first saved, including
// the drawn ID.
TEST(StartUp, FirstRunReportsGoOutBeforeTheInstallationNumberIsDrawn) {
    TestFolder folder;
    WriteCatalogue(folder);
    WriteDiscoverableGame(folder, false);
    FakeRun first(folder.path());
    EXPECT_EQ(first.Run(), 0);
    // Every file is found and no executable is: "OK", then "PPFAIL", both with ID 0.
    EXPECT_EQ(StartReports(first.network),
              (std::vector<std::string>{"http://reports.quorvane.invalid/qrz.php?u=0&s=OK",
                                        "http://reports.quorvane.invalid/qrz.php?u=0&s=PPFAIL"}));
    // The ID is drawn only after the start reports, which is why those reports carry u=0.
    EXPECT_EQ(first.program.prefs.id, 4242);

    FakeRun normal(folder.path());
    EXPECT_EQ(normal.Run(), 0);
    // A normal start sends no start reports; only the exit report remains, and StartReports drops
    // it.
    EXPECT_TRUE(StartReports(normal.network).empty());
}

// No SetupInfo.ini exists, so discovery finds nothing and the setup window opens with the
// first-run message.
TEST(StartUp, FirstRunWithNothingFoundLetsTheUserLocateTheFiles) {
    TestFolder folder;
    WriteCatalogue(folder);
    WriteBytes(folder / "mine/Fallout.ini", "[Display]\r\n");
    WriteBytes(folder / "mine/FalloutPrefs.ini", "[Display]\r\n");
    FakeRun run(folder.path());
    std::string message;
    int setupWindows = 0;
    run.atSetupWindow = [&](const discovery::SetupWindow& setup) {
        ++setupWindows;
        message = run.toolkit.Text(setup.message);
        run.toolkit.PostEvent(Click(setup.boxes[0].browse));
        run.toolkit.PostEvent(Click(setup.boxes[1].browse));
        run.toolkit.PostEvent(Click(setup.continueButton));
    };
    const std::string config1 = (folder / "mine/Fallout.ini").string();
    const std::string config2 = (folder / "mine/FalloutPrefs.ini").string();
    run.dialogs.chosenFiles = {config1, config2};
    // ScriptedDialogs hands this Yes to the first message box shown; later boxes get their default
    // answer.
    run.dialogs.answers = {platform::MessageAnswer::Yes};

    EXPECT_EQ(run.Run(), 0);

    EXPECT_EQ(message,
              "Let's start with the configuration files. We couldn't find any of them, so you have "
              "to set them up "
              "manually.");
    // Fallout_default.ini stays unknown: its empty path is tolerated by the check that follows.
    EXPECT_EQ(setupWindows, 1);
    // Miss-1-1-1 reports that discovery found none of the three files; PPFAIL follows because no
    // executable is known.
    EXPECT_EQ(StartReports(run.network),
              (std::vector<std::string>{"http://reports.quorvane.invalid/qrz.php?u=0&s=Miss-1-1-1",
                                        "http://reports.quorvane.invalid/qrz.php?u=0&s=PPFAIL"}));
    const std::string prefs = ReadBytes(folder / "QRZprefs.ini");
    EXPECT_NE(
        prefs.find("Config1 = " + config1 + "\r\nConfig2 = " + config2 + "\r\nConfig3 = \r\n"),
        std::string::npos);
    EXPECT_EQ(run.program.state.configMissing, (std::array<std::int32_t, 3>{0, 0, 0}));
}

// No atSetupWindow hook is set, and closing the window leaves the run without preferences or a
// main window.
TEST(StartUp, ClosingTheSetupWindowOnAFirstRunEndsWithoutPreferences) {
    TestFolder folder;
    WriteCatalogue(folder);
    FakeRun run(folder.path());  // closes the setup window as soon as it opens

    EXPECT_EQ(run.Run(), 0);

    EXPECT_FALSE(fs::exists(folder / "QRZprefs.ini"));
    EXPECT_EQ(
        StartReports(run.network),
        (std::vector<std::string>{"http://reports.quorvane.invalid/qrz.php?u=0&s=Miss-1-1-1"}));
    EXPECT_EQ(run.program.state.runStartTime, 0u);  // the main window never came
}

// The saved Config2 points at a file that no longer exists, so the check marks only slot 2. The
// setup window opens with the one-file message.
TEST(StartUp, AFileGoneSinceTheLastRunIsLocatedAgainAndSaved) {
    TestFolder folder;
    WriteCatalogue(folder);
    WriteBytes(folder / "ini/Fallout.ini", "[Display]\r\n");
    WriteBytes(folder / "ini/Fallout_default.ini", "[Display]\r\n");
    WriteBytes(folder / "moved/FalloutPrefs.ini", "[Display]\r\n");
    WriteBytes(folder / "QRZprefs.ini",
               "Config1 = ini\\Fallout.ini\r\nConfig2 = ini\\FalloutPrefs.ini\r\nConfig3 = "
               "ini\\Fallout_default.ini\r\n"
               "ID = 77\r\n");
    FakeRun run(folder.path());
    std::string message;
    run.atSetupWindow = [&](const discovery::SetupWindow& setup) {
        message = run.toolkit.Text(setup.message);
        run.toolkit.PostEvent(Click(setup.boxes[1].browse));
        run.toolkit.PostEvent(Click(setup.continueButton));
    };
    const std::string moved = (folder / "moved/FalloutPrefs.ini").string();
    run.dialogs.chosenFiles = {moved};

    EXPECT_EQ(run.Run(), 0);

    EXPECT_EQ(
        message,
        "One of your configuration files is missing. You need to find it before you can continue.");
    // The report uses the saved ID 77 and marks just the second slot.
    EXPECT_EQ(
        StartReports(run.network),
        (std::vector<std::string>{"http://reports.quorvane.invalid/qrz.php?u=77&s=Miss-0-1-0"}));
    // The located path replaces Config2 in the saved preferences, while other keys keep their
    // values.
    EXPECT_NE(ReadBytes(folder / "QRZprefs.ini").find("Config2 = " + moved + "\r\n"),
              std::string::npos);
    EXPECT_TRUE(run.dialogs.shownMessages.empty());
}

// The network never holds a window: with a server that does not answer, the first window comes
// at once and the reports wait behind it, in the order they were sent.
TEST(NetworkUse, FirstRunWindowComesWhileTheReportsWait) {
    TestFolder folder;
    WriteCatalogue(folder);
    WriteDiscoverableGame(folder, false);
    // HeldNetwork keeps requests unanswered until Release, so the test can see what was sent while
    // the main window exists.
    testing::HeldNetwork server;
    FakeRun run(folder.path(), &server);
    bool loopStarted = false;

    EXPECT_EQ(run.Run([&](Windows& windows) {
        loopStarted = true;
        EXPECT_TRUE(run.toolkit.Exists(windows.main.window));
        server.AwaitHeld();
        EXPECT_EQ(server.Requests(),
                  std::vector<std::string>{"http://reports.quorvane.invalid/qrz.php?u=0&s=OK"});
        server.Release();
    }),
              0);

    EXPECT_TRUE(loopStarted);
    const std::vector<std::string> sent = server.Requests();
    // Three requests arrive after release: OK, PPFAIL, and the exit report carrying the ID drawn
    // during the first run.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1], "http://reports.quorvane.invalid/qrz.php?u=0&s=PPFAIL");
    EXPECT_NE(sent[2].find("u=4242&s=TIME-"), std::string::npos) << sent[2];
}

// Once the main window has closed, the reports still waiting get kLastReportsTime in all, the
// retry included; then the run ends with code 0 although the server never answered.
TEST(NetworkUse, TheLastReportsGetAFewSecondsInAll) {
    TestFolder folder;
    WriteCatalogue(folder);
    WriteDiscoverableGame(folder);
    const FoundFiles found = FoundIn(folder);
    WriteBytes(folder / "QRZprefs.ini", "Config1 = " + found.config1 +
                                            "\r\nConfig2 = " + found.config2 +
                                            "\r\nConfig3 = " + found.config3 + "\r\nID = 77\r\n");
    testing::HeldNetwork silent;
    FakeRun run(folder.path(), &silent);
    run.clock.now = 5000;
    GiveUpTime::Clock::time_point closed;
    EXPECT_EQ(run.Run([&](Windows&) {
        // The clock advances by 95400 while the window is open, and the exit report shows it as
        // TIME-95.4.
        run.clock.now = 5000 + 95400;
        closed = GiveUpTime::Clock::now();
    }),
              0);
    const auto ended = GiveUpTime::Clock::now();

    const std::string exitReport = "http://reports.quorvane.invalid/qrz.php?u=77&s=TIME-95.4";
    // The exit report appears twice because the retry is sent after the first attempt goes
    // unanswered.
    EXPECT_EQ(silent.Requests(), (std::vector<std::string>{exitReport, exitReport}));
    for (auto givenUpAt : silent.GivenUpAt()) {
        // Each request is given up no earlier than kLastReportsTime after the window closed, and
        // before Run returned.
        EXPECT_GE(givenUpAt, closed + kLastReportsTime);
        EXPECT_LE(givenUpAt, ended);
    }
    // Nothing is still waiting once the run has ended.
    EXPECT_EQ(silent.Waiting(), 0);
}

}  // namespace
}  // namespace quorvane::shell
