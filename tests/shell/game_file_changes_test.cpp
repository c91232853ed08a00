// The game's files while the program runs: changed by other programs, or not text at all.
#include "shell/game_file_changes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QTimer>
#include <chrono>
#include <functional>
#include <string>

#include "../launcher/installation.h"
#include "gameconfig/messages.h"
#include "support/fake_run.h"
#include "support/test_folder.h"

namespace quorvane::shell {
namespace {

namespace fs = std::filesystem;
using testing::Control;
using testing::FakeRun;
using testing::ReadBytes;
using testing::TestFolder;
using testing::WriteBytes;

// Two settings; Fallout.ini holds both.
void WriteGame(const TestFolder& folder) {
    testing::WriteInstallation(folder, {});
    WriteBytes(folder / "Data/Display.txt",
               "NAME|Plain\r\nCONFIG|iPlain\r\nFORMAT|VALUE:1\r\nRANGE|0-10\r\nDEFAULT|5\r\n"
               "NAME|Other\r\nCONFIG|iOther\r\nFORMAT|VALUE:1\r\nRANGE|0-10\r\nDEFAULT|5\r\n");
    WriteBytes(folder / "ini/Fallout.ini", "[Display]\r\niPlain=3\r\niOther=1\r\n");
}

// Another program replaces the file the way most do: a new file renamed over the old one.
void ReplaceByRenaming(const fs::path& file, const std::string& bytes) {
    const fs::path fresh = file.parent_path() / "Fallout.ini.new";
    WriteBytes(fresh, bytes);
    fs::rename(fresh, file);
}

// Runs passes of the event loop until `done` or ten seconds have passed; a timer wakes the
// loop now and then so that a change that never comes cannot hang the test.
bool PassUntil(FakeRun& run, Windows& windows, const std::function<bool()>& done) {
    QTimer wake;
    wake.setSingleShot(true);
    QObject::connect(&wake, &QTimer::timeout,
                     [&] { run.toolkit.PostEvent({platform::EventKind::Other}); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        wake.start(300);
        EventLoopPass(run.program, windows);
    }
    return done();
}

TEST(GameFileChanges, AnOutsideChangeIsShownAndTheNextApplyKeepsIt) {
    TestFolder folder;
    WriteGame(folder);
    const fs::path ini = folder / "ini/Fallout.ini";
    FakeRun run(folder.path());
    run.Run([&](Windows& windows) {
        ui::MainWindow& main = windows.main;
        platform::Toolkit& tk = run.toolkit;
        // The player opens the first setting and changes the second one, not applied yet.
        tk.ListSelectRow(main.settingsList, 0);
        run.Pass(windows, Control(main.settingsList, platform::EventType::Change));
        ASSERT_EQ(tk.Text(main.valueControl2), "3");
        run.program.catalogue.At(0, 2).current = 4;
        tk.SetEnabled(main.applyButton, true);

        // The game's launcher writes the first setting.
        ReplaceByRenaming(ini, "[Display]\r\niPlain=7 ; from the launcher\r\niOther=1\r\n");
        ASSERT_TRUE(
            PassUntil(run, windows, [&] { return tk.ListCell(main.settingsList, 0, 1) == "7"; }));
        EXPECT_EQ(tk.Text(main.valueControl2), "7");  // the open editor shows it too
        EXPECT_EQ(tk.ListSelectedRow(main.settingsList), 0);
        EXPECT_EQ(tk.ListCell(main.settingsList, 1, 1), "4 *");  // the player's edit stays
        EXPECT_TRUE(tk.IsEnabled(main.applyButton));

        // Watched again after the rename: a second change arrives as well.
        ReplaceByRenaming(ini, "[Display]\r\niPlain=8 ; from the launcher\r\niOther=1\r\n");
        ASSERT_TRUE(
            PassUntil(run, windows, [&] { return tk.ListCell(main.settingsList, 0, 1) == "8"; }));

        run.Pass(windows, Control(main.applyButton));
        EXPECT_TRUE(run.dialogs.shownMessages.empty());
        EXPECT_EQ(tk.ListCell(main.settingsList, 1, 1), "4");
    });
    const std::string bytes = ReadBytes(ini);
    EXPECT_NE(bytes.find("iPlain=8"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("iOther=4"), std::string::npos) << bytes;
}

// A pipe as Fallout.ini would make reading it wait for ever, a device such as /dev/zero would
// fill the memory: the program starts, warns, and Apply leaves both alone.
TEST(GameFileChanges, APipeAndADeviceAsGameFilesNeitherHangNorEndTheProgram) {
    TestFolder folder;
    WriteGame(folder);
    fs::remove(folder / "ini/Fallout.ini");
    ASSERT_EQ(::mkfifo((folder / "ini/Fallout.ini").c_str(), 0600), 0);
    fs::remove(folder / "ini/FalloutPrefs.ini");
    fs::create_symlink("/dev/zero", folder / "ini/FalloutPrefs.ini");
    FakeRun run(folder.path());
    const int code = run.Run([&](Windows& windows) {
        EXPECT_EQ(run.dialogs.shownMessages, (std::vector{gameconfig::ConfigUnreadableMessage(2),
                                                          gameconfig::ConfigUnreadableMessage(1)}));
        run.dialogs.shownMessages.clear();
        run.program.catalogue.At(0, 1).current = 9;
        run.Pass(windows, Control(windows.main.applyButton));
        const std::string ini = (folder / "ini/").string();
        EXPECT_EQ(
            run.dialogs.shownMessages,
            (std::vector{gameconfig::FileLeftAsItIsMessage(gameconfig::SettingsFileProblem(
                             ini + "Fallout.ini", platform::SettingsFileKind::NotRegular)),
                         gameconfig::FileLeftAsItIsMessage(gameconfig::SettingsFileProblem(
                             ini + "FalloutPrefs.ini", platform::SettingsFileKind::NotRegular))}));
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(fs::is_fifo(folder / "ini/Fallout.ini"));
}

}  // namespace
}  // namespace quorvane::shell
