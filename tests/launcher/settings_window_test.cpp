/*
 * Tests the settings window opened from the main window: layout and tab order, how OK, Cancel and
 * the close box store or discard what was typed, reopening, stored path spelling, Browse, refusal
 * of non-text files, and the update check. pathFields 0 to 2 hold the three ini files, with field
 * 0 stored as prefs.config[1], and field 3 holds the game path. OK first checks that the
 * Fallout.ini field can be read, then stores everything to prefs and QRZprefs.ini.
 */
#include "launcher/settings_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameconfig/messages.h"
#include "installation.h"
#include "launcher/messages.h"
#include "platform/text.h"
#include "support/fake_run.h"
#include "support/held_network.h"

namespace quorvane::launcher {
namespace {

using platform::Event;
using platform::EventKind;
using platform::MessageAnswer;
using platform::Rect;
using testing::Control;
using testing::FakeRun;
using testing::GameExecutable;
using testing::LaunchPrefs;
using testing::PrefsText;
using testing::ReadBytes;
using testing::TestFolder;
using testing::WriteBytes;
using testing::WriteInstallation;

// Opens the settings window from the main window's button.
SettingsWindow& Open(FakeRun& run, shell::Windows& windows) {
    // windows.settings is the one SettingsWindow reused by every opening, so a reference taken
    // once sees each new window.
    run.Pass(windows, Control(windows.main.settingsButton));
    EXPECT_NE(windows.settings.window, 0);
    return windows.settings;
}

TEST(SettingsWindow, LayoutCreationOrderAndInitialValues) {
    TestFolder folder;
    // bpSave=1 makes Apply changes checked, and bpExit=0 leaves Exit unchecked.
    const LaunchPrefs prefs{GameExecutable(folder), 1, 0};
    WriteInstallation(folder, prefs);
    FakeRun run(folder.path());
    run.Run([&](shell::Windows& windows) {
        platform::Toolkit& tk = run.toolkit;
        const SettingsWindow& s = Open(run, windows);
        EXPECT_EQ(tk.Text(s.window), "Settings");
        EXPECT_EQ(tk.ClientSize(s.window), (platform::Size{660, 400}));

        // Controls by creation order (ids follow it), with their boxes and texts.
        struct Expected {
            int id;
            Rect box;
            std::string text;
        };
        // Control ids are the window's id plus their creation order. The labels and group boxes
        // are created first, so they take w+1 to w+5.
        const int w = s.window;
        const std::string ini = (folder / "ini/").string();
        const Expected controls[] = {
            {w + 1, {30, 40, 200, 28}, "Fallout.ini"},
            {w + 2, {30, 90, 200, 28}, "FalloutPrefs.ini"},
            {w + 3, {30, 140, 200, 28}, "Fallout_default.ini"},
            {w + 4, {20, 18, 620, 181}, "Configuration files"},
            {w + 5, {20, 226, 620, 88}, "Play -button"},
            {w + 6, {30, 60, 522, 24}, ini + "Fallout.ini"},
            {w + 7, {30, 110, 522, 24}, ini + "FalloutPrefs.ini"},
            {w + 8, {30, 160, 522, 24}, ini + "Fallout_default.ini"},
            {w + 9, {564, 58, 66, 27}, "Browse"},
            {w + 10, {564, 108, 66, 27}, "Browse"},
            {w + 11, {564, 158, 66, 27}, "Browse"},
            {w + 12, {30, 250, 522, 24}, prefs.gamePath},
            {w + 13, {564, 248, 66, 27}, "Browse"},
            {w + 14, {30, 284, 200, 28}, "When starting the game:"},
            {w + 15, {185, 282, 108, 24}, "Apply changes"},
            {w + 16, {299, 282, 130, 24}, "Exit the Quorvane"},
            {w + 17, {448, 347, 90, 30}, "OK"},
            {w + 18, {550, 347, 90, 30}, "Cancel"},
            {w + 19, {20, 347, 130, 30}, "Check for updates"},
        };
        for (const Expected& c : controls) {
            EXPECT_EQ(tk.Geometry(c.id), c.box) << c.text;
            EXPECT_EQ(tk.Text(c.id), c.text) << c.box.y;
        }
        EXPECT_EQ(s.pathFields, (std::array{w + 6, w + 7, w + 8, w + 12}));
        EXPECT_EQ(s.browseButtons, (std::array{w + 9, w + 10, w + 11, w + 13}));
        EXPECT_EQ(s.updateButton, w + 19);
        EXPECT_TRUE(tk.IsChecked(s.applyChangesBox));
        EXPECT_FALSE(tk.IsChecked(s.exitBox));

        // Tab visits each path's field and its Browse button, then the options and the bottom row.
        EXPECT_EQ(tk.TabOrder(w),
                  (std::vector<int>{w + 6, w + 9, w + 7, w + 10, w + 8, w + 11, w + 12, w + 13,
                                    w + 15, w + 16, w + 19, w + 17, w + 18}));
        // Centred over the main window.
        const Rect main = tk.Geometry(windows.main.window);
        // Centres are compared rather than corners, because the two windows differ in size.
        const Rect own = tk.Geometry(w);
        EXPECT_EQ(own.x + own.width / 2, main.x + main.width / 2);
        EXPECT_EQ(own.y + own.height / 2, main.y + main.height / 2);
    });
}

TEST(SettingsWindow, OkStoresFieldsAsTypedAndBothOptions) {
    TestFolder folder;
    WriteInstallation(folder, {GameExecutable(folder), 0, 0});
    FakeRun run(folder.path());
    run.Run([&](shell::Windows& windows) {
        platform::Toolkit& tk = run.toolkit;
        SettingsWindow& s = Open(run, windows);
        const int window = s.window;
        // A folder that does not exist and two empty fields are still stored as typed; OK checks
        // only field 0.
        tk.SetText(s.pathFields[1], "no such folder\\FalloutPrefs.ini");
        tk.SetText(s.pathFields[2], "");
        tk.SetText(s.pathFields[3], "");
        tk.SetChecked(s.applyChangesBox, true);
        tk.SetChecked(s.exitBox, true);
        run.Pass(windows, Control(s.okButton));
        // OK closes and destroys the window and clears s.window.
        EXPECT_EQ(s.window, 0);
        EXPECT_FALSE(tk.Exists(window));
        EXPECT_TRUE(run.dialogs.shownMessages.empty());
        const std::string ini = (folder / "ini/").string();
        EXPECT_EQ(ReadBytes(folder / "QRZprefs.ini"),
                  "Width = 800\r\nHeight = 600\r\nUseFontName = 0\r\nUseFontSize = 0\r\n"
                  "Config1 = " +
                      ini +
                      "Fallout.ini\r\nConfig2 = no such folder\\FalloutPrefs.ini\r\n"
                      "Config3 = \r\nGamePath = \r\nBP_Save = 1\r\nBP_Exit = 1\r\nTip1Given = "
                      "0\r\nID = 1\r\n");

        // The cleared game path makes the next Play ask for the executable from scratch (after
        // "Apply changes" has reported that FalloutPrefs.ini now names no file).
        run.dialogs.answers = {MessageAnswer::Ok, MessageAnswer::No};
        run.Pass(windows, Control(windows.main.playButton));
        ASSERT_FALSE(run.dialogs.shownMessages.empty());
        EXPECT_EQ(run.dialogs.shownMessages.back(), ExecutableNotFoundQuestion());

        // Reopening shows what was stored.
        Open(run, windows);
        // Open refills the same SettingsWindow, so s reads the new window's state.
        EXPECT_TRUE(tk.IsChecked(s.applyChangesBox));
        EXPECT_TRUE(tk.IsChecked(s.exitBox));
        EXPECT_EQ(tk.Text(s.pathFields[2]), "");
    });
}

TEST(SettingsWindow, OkRefusesAFalloutIniPathThatCannotBeRead) {
    TestFolder folder;
    WriteInstallation(folder, {});
    const std::string prefsFile = ReadBytes(folder / "QRZprefs.ini");
    FakeRun run(folder.path());
    run.Run([&](shell::Windows& windows) {
        platform::Toolkit& tk = run.toolkit;
        SettingsWindow& s = Open(run, windows);
        const run::GameConfigSet before = run.program.prefs.config;
        // An empty path, a missing file and a folder are each refused with CantApplyMessage.
        for (const std::string& path :
             {std::string(), (folder / "ini/Missing.ini").string(), (folder / "ini").string()}) {
            run.dialogs.shownMessages.clear();
            tk.SetText(s.pathFields[0], path);
            tk.SetText(s.pathFields[3], "typed");
            tk.SetChecked(s.exitBox, true);
            run.Pass(windows, Control(s.okButton));
            ASSERT_EQ(run.dialogs.shownMessages.size(), 1u) << path;
            EXPECT_EQ(run.dialogs.shownMessages[0], CantApplyMessage());
            // The window stays open with everything typed into it; nothing is stored.
            ASSERT_NE(s.window, 0);
            EXPECT_EQ(tk.Text(s.pathFields[0]), path);
            EXPECT_EQ(tk.Text(s.pathFields[3]), "typed");
            EXPECT_TRUE(tk.IsChecked(s.exitBox));
            // config[1] keeps the value taken before the loop, and gamePath and bpExit keep their
            // installed values, although field 3 and the Exit box were changed.
            EXPECT_EQ(run.program.prefs.config[1], before[1]);
            EXPECT_EQ(run.program.prefs.gamePath, "");
            EXPECT_EQ(run.program.prefs.bpExit, 0);
        }
    });
    EXPECT_EQ(ReadBytes(folder / "QRZprefs.ini"), prefsFile);
}

TEST(SettingsWindow, CancelAndTheCloseBoxDiscardWhatWasTyped) {
    TestFolder folder;
    const LaunchPrefs prefs{GameExecutable(folder), 1, 0};
    WriteInstallation(folder, prefs);
    FakeRun run(folder.path());
    run.Run([&](shell::Windows& windows) {
        platform::Toolkit& tk = run.toolkit;
        // Runs once with Cancel and once with a Close event for the window; both must behave
        // alike.
        for (bool closeBox : {false, true}) {
            SettingsWindow& s = Open(run, windows);
            const int window = s.window;
            tk.SetText(s.pathFields[0], (folder / "ini/FalloutPrefs.ini").string());
            tk.SetText(s.pathFields[3], "");
            tk.SetChecked(s.applyChangesBox, false);
            tk.SetChecked(s.exitBox, true);
            run.Pass(windows, closeBox ? Event{EventKind::Close, window} : Control(s.cancelButton));
            EXPECT_EQ(s.window, 0) << closeBox;
            EXPECT_FALSE(tk.Exists(window)) << closeBox;

            Open(run, windows);
            EXPECT_EQ(tk.Text(s.pathFields[0]), (folder / "ini/Fallout.ini").string());
            EXPECT_EQ(tk.Text(s.pathFields[3]), prefs.gamePath);
            EXPECT_TRUE(tk.IsChecked(s.applyChangesBox));
            EXPECT_FALSE(tk.IsChecked(s.exitBox));
            // Cancel closes the reopened window, so the next round opens a new one.
            run.Pass(windows, Control(s.cancelButton));
        }
    });
    EXPECT_EQ(ReadBytes(folder / "QRZprefs.ini"), PrefsText(folder, prefs));
}

TEST(SettingsWindow, ReopeningReplacesTheOpenWindow) {
    TestFolder folder;
    WriteInstallation(folder, {});
    FakeRun run(folder.path());
    run.Run([&](shell::Windows& windows) {
        platform::Toolkit& tk = run.toolkit;
        SettingsWindow& s = Open(run, windows);
        const int first = s.window;
        const int firstOk = s.okButton;
        // This text is typed but never stored, so the replacement window shows the stored empty
        // path.
        tk.SetText(s.pathFields[3], "typed");
        Open(run, windows);
        EXPECT_FALSE(tk.Exists(first));
        EXPECT_NE(s.window, first);
        EXPECT_EQ(tk.Text(s.pathFields[3]), "");
        // A click still queued for the replaced window's OK does nothing.
        run.Pass(windows, Control(firstOk));
        EXPECT_NE(s.window, 0);
    });
}

TEST(SettingsWindow, PathsStoredInWindowsSpellingAreShownAndKeptAsOnDisk) {
    if (platform::kHostSystem == platform::HostSystem::Windows)
        GTEST_SKIP() << "Windows spelling is the disk's there";
    TestFolder folder;
    WriteInstallation(folder, {});
    // As an older version stored them: backslashes, every letter in lower case.
    auto windowsSpelling = [](std::string path) {
        for (char& c : path) c = c == '/' ? '\\' : platform::AsciiLower(c);
        return path;
    };
    const std::string ini = (folder / "ini/Fallout.ini").string();
    std::string prefs = PrefsText(folder, {windowsSpelling(GameExecutable(folder)), 0, 0});
    // Only the Fallout.ini path and the game path are respelled; the other two Config lines keep
    // the disk's spelling.
    prefs.replace(prefs.find(ini), ini.size(), windowsSpelling(ini));
    WriteBytes(folder / "QRZprefs.ini", prefs);
    FakeRun run(folder.path());
    run.Run([&](shell::Windows& windows) {
        // The files were found through that spelling: the main window opened.
        EXPECT_EQ(run.program.prefs.config[1], windowsSpelling(ini));
        SettingsWindow& s = Open(run, windows);
        EXPECT_EQ(run.toolkit.Text(s.pathFields[0]), ini);
        EXPECT_EQ(run.toolkit.Text(s.pathFields[3]), GameExecutable(folder));
        run.Pass(windows, Control(s.okButton));
        // OK stores the disk's spelling that the field showed.
        EXPECT_EQ(run.program.prefs.config[1], ini);
        EXPECT_EQ(run.program.prefs.gamePath, GameExecutable(folder));
    });
}

TEST(SettingsWindow, BrowseFillsItsFieldOnlyWithAReadableChoice) {
    TestFolder folder;
    WriteInstallation(folder, {GameExecutable(folder), 0, 0});
    WriteBytes(folder / "other/Chosen.ini", "[Display]\r\n");
    const std::string prefsFile = ReadBytes(folder / "QRZprefs.ini");
    const std::string chosen = (folder / "other/Chosen.ini").string();
    struct Case {
        std::string title;
        std::string filters;
        std::string opensIn;  // on Linux, the folder of the field's file, hidden folders shown
    };
    const Case cases[] = {
        {"Fallout.ini", "Configuration files (.ini)|*.ini|All files|*.*", "ini"},
        {"FalloutPrefs.ini", "Configuration files (.ini)|*.ini|All files|*.*", "ini"},
        {"Fallout_default.ini", "Configuration files (.ini)|*.ini|All files|*.*", "ini"},
        {"FalloutNV.exe", "Executables|*.exe|All files|*.*", "Game"},
    };
    const bool posix = platform::kHostSystem == platform::HostSystem::Posix;
    FakeRun run(folder.path());
    run.Run([&](shell::Windows& windows) {
        platform::Toolkit& tk = run.toolkit;
        SettingsWindow& s = Open(run, windows);
        for (std::size_t i = 0; i < kPathCount; ++i) {
            const std::string before = tk.Text(s.pathFields[i]);
            // A cancelled dialog, then a file that cannot be read, leave the field alone.
            run.dialogs.chosenFiles = {"", (folder / "other/Missing.ini").string(), chosen};
            for (int click = 0; click < 2; ++click) run.Pass(windows, Control(s.browseButtons[i]));
            EXPECT_EQ(tk.Text(s.pathFields[i]), before) << i;
            run.Pass(windows, Control(s.browseButtons[i]));
            EXPECT_EQ(tk.Text(s.pathFields[i]), chosen) << i;
            // Each field opens three dialogs, so after field i the count is 3*(i+1).
            ASSERT_EQ(run.dialogs.shownFileDialogs.size(), 3 * (i + 1));
            // On Linux the dialog opens in the folder of the field's current file, ini/ or Game/;
            // elsewhere that entry is empty.
            EXPECT_EQ(run.dialogs.shownFileDialogs.back(),
                      (platform::FileDialog{cases[i].title,
                                            posix ? (folder / cases[i].opensIn).string() : "",
                                            cases[i].filters, 0, posix}));
        }
        EXPECT_TRUE(run.dialogs.shownMessages.empty());
        // Nothing is stored until OK, so Cancel keeps the stored paths.
        run.Pass(windows, Control(s.cancelButton));
        // Cancel after Browse leaves config[1] at its installed path.
        EXPECT_EQ(run.program.prefs.config[1], (folder / "ini/Fallout.ini").string());
    });
    EXPECT_EQ(ReadBytes(folder / "QRZprefs.ini"), prefsFile);
}

// What is shown and written belongs to the files named now.
TEST(SettingsWindow, ANewFalloutIniPathIsReadAndServesTheNextApply) {
    TestFolder folder;
    WriteInstallation(folder, {});
    // The text after the semicolon is not part of the value, so the list shows 9.
    const std::string other = "[Display]\r\niPlain=9 ; tuned by hand\r\n";
    WriteBytes(folder / "other/Fallout.ini", other);
    FakeRun run(folder.path());
    run.Run([&](shell::Windows& windows) {
        ui::MainWindow& main = windows.main;
        SettingsWindow& s = Open(run, windows);
        run.toolkit.SetText(s.pathFields[0], (folder / "other/Fallout.ini").string());
        run.Pass(windows, Control(s.okButton));
        ASSERT_EQ(s.window, 0);
        EXPECT_EQ(run.toolkit.ListCell(main.settingsList, 0, 1), "9");
        // Reading the new file is not an edit, so Apply stays disabled.
        EXPECT_FALSE(run.toolkit.IsEnabled(main.applyButton));
    });
    // Nothing was changed, so the file is as it was. (The old file keeps its value too.)
    EXPECT_EQ(ReadBytes(folder / "other/Fallout.ini"), other);
    EXPECT_EQ(ReadBytes(folder / "ini/Fallout.ini"), "[Display]\r\niPlain=3\r\n");
}

// A file chosen or typed by mistake that must never be read as lines or rewritten.
TEST(SettingsWindow, RefusesAGameFileThatIsNotATextSettingsFile) {
    using namespace std::string_literals;
    TestFolder folder;
    WriteInstallation(folder, {});
    const std::string binary = "MZ\x90\0\x03\0\0\0"s;
    const std::string wide = "\xFF\xFE[\0D\0i\0s\0p\0l\0a\0y\0]\0"s;
    WriteBytes(folder / "other/FalloutNV.exe", binary);
    WriteBytes(folder / "other/Fallout.ini", wide);
    const std::string prefsFile = ReadBytes(folder / "QRZprefs.ini");
    struct Row {
        std::string path;
        platform::SettingsFileKind kind;
    };
    // Each row pairs a file with the SettingsFileKind expected for it; /dev/zero is a device, not
    // a regular file.
    const Row rows[] = {
        {(folder / "other/FalloutNV.exe").string(), platform::SettingsFileKind::Binary},
        {(folder / "other/Fallout.ini").string(), platform::SettingsFileKind::WideEncoding},
        {"/dev/zero", platform::SettingsFileKind::NotRegular},
    };
    FakeRun run(folder.path());
    run.Run([&](shell::Windows& windows) {
        platform::Toolkit& tk = run.toolkit;
        SettingsWindow& s = Open(run, windows);
        for (const Row& row : rows) {
            const auto refused = std::vector{gameconfig::GameFileRefusedMessage(
                "Settings", gameconfig::SettingsFileProblem(row.path, row.kind))};
            // Only the three ini fields are checked here, not the game path.
            for (std::size_t i = 0; i < 3; ++i) {
                // Browse refuses it and leaves the field as it was.
                const std::string before = tk.Text(s.pathFields[i]);
                run.dialogs.shownMessages.clear();
                run.dialogs.chosenFiles = {row.path};
                run.Pass(windows, Control(s.browseButtons[i]));
                EXPECT_EQ(tk.Text(s.pathFields[i]), before) << row.path;
                EXPECT_EQ(run.dialogs.shownMessages, refused) << row.path;
                // Typed in, OK refuses it and the window stays open.
                run.dialogs.shownMessages.clear();
                tk.SetText(s.pathFields[i], row.path);
                run.Pass(windows, Control(s.okButton));
                ASSERT_NE(s.window, 0) << row.path;
                EXPECT_EQ(run.dialogs.shownMessages, refused) << row.path;
                // Restores the field, so the next row starts from the stored path.
                tk.SetText(s.pathFields[i], before);
            }
        }
        // No refusal reached prefs, and neither file was rewritten.
        EXPECT_EQ(run.program.prefs.config[1], (folder / "ini/Fallout.ini").string());
    });
    EXPECT_EQ(ReadBytes(folder / "QRZprefs.ini"), prefsFile);
    EXPECT_EQ(ReadBytes(folder / "other/FalloutNV.exe"), binary);
    EXPECT_EQ(ReadBytes(folder / "other/Fallout.ini"), wide);
}

TEST(SettingsWindow, CheckForUpdatesAsksTheReportServer) {
    TestFolder folder;
    WriteInstallation(folder, {});
    FakeRun run(folder.path());
    // With this reply, the message says the version is already the latest.
    run.network.reply = "HTTP/1.1 200 OK\r\nQRZ-upd: 1\r\n\r\n";
    run.Run([&](shell::Windows& windows) {
        SettingsWindow& s = Open(run, windows);
        run.Pass(windows, Control(s.updateButton));
        run.SettleNetwork(windows);
        ASSERT_EQ(run.network.requests.size(), 1u);
        // The request carries the update query with version 1.60.
        EXPECT_NE(run.network.requests[0].find("u=update&s=1.60"), std::string::npos)
            << run.network.requests[0];
        ASSERT_EQ(run.dialogs.shownMessages.size(), 1u);
        EXPECT_EQ(run.dialogs.shownMessages[0].text, "You already have the latest version.");
        EXPECT_NE(s.window, 0);  // the window stays open
        EXPECT_TRUE(run.toolkit.IsEnabled(s.updateButton));
    });
}

// While the server keeps the update check waiting, every window goes on working and the button
// stays disabled, even in a settings window opened again meanwhile; the answer comes once.
TEST(SettingsWindow, UpdateCheckLeavesTheWindowsResponding) {
    TestFolder folder;
    WriteInstallation(folder, {});
    // HeldNetwork keeps each request waiting until Release, so the test can act while the check is
    // still running.
    testing::HeldNetwork server;
    FakeRun run(folder.path(), &server);
    run.Run([&](shell::Windows& windows) {
        SettingsWindow& s = Open(run, windows);
        run.Pass(windows, Control(s.updateButton));
        server.AwaitHeld();
        EXPECT_FALSE(run.toolkit.IsEnabled(s.updateButton));

        // Closing the window in the middle of the check must not end the check.
        run.Pass(windows, {EventKind::Close, s.window, 0, platform::EventType::None});
        EXPECT_EQ(s.window, 0);
        Open(run, windows);
        run.Pass(windows, Control(s.updateButton));
        // The reopened window's button is disabled at once, and its click sends no second request,
        // since one is still waiting.
        EXPECT_FALSE(run.toolkit.IsEnabled(s.updateButton));
        EXPECT_EQ(server.Waiting(), 1);
        EXPECT_TRUE(run.dialogs.shownMessages.empty());

        server.Release();
        run.SettleNetwork(windows);
        // After release, exactly one request was made and one answer shown, and the current
        // window's button is enabled again.
        EXPECT_EQ(server.Requests().size(), 1u);
        ASSERT_EQ(run.dialogs.shownMessages.size(), 1u);
        EXPECT_EQ(run.dialogs.shownMessages[0].text, "You already have the latest version.");
        EXPECT_TRUE(run.toolkit.IsEnabled(s.updateButton));
    });
}

}  // namespace
}  // namespace quorvane::launcher
