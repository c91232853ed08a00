// Apply on a set of game files like a real player's: Fallout.ini tuned by hand from a guide
// (a UTF-8 mark, LF and CR LF lines, comments after values, menu-cursor lines, no break after
// the last line), FalloutPrefs.ini written by the game's launcher and disagreeing with it on
// many keys, and a Fallout_default.ini; the shipped catalogue. Apply changes exactly what the
// player changed.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "presets/preset_store.h"
#include "support/fake_run.h"
#include "support/test_folder.h"
#include "ui/commands.h"
#include "ui/settings_list.h"

namespace quorvane::ui {
namespace {

namespace fs = std::filesystem;
using platform::Event;
using platform::EventKind;
using platform::EventType;
using testing::FakeRun;
using testing::ReadBytes;
using testing::TestFolder;
using testing::WriteBytes;

const fs::path kSource = QUORVANE_SOURCE_DIR;
const fs::path kPlayerFiles = kSource / "tests/gameconfig/fixtures/player";
const char* const kGameFiles[] = {"Fallout.ini", "FalloutPrefs.ini", "Fallout_default.ini"};

struct Installation {
    Installation() {
        fs::create_directories(folder / "Data");
        fs::create_directories(folder / "ini");
        for (const auto& entry : fs::directory_iterator(kSource / "data/Data")) {
            if (entry.is_regular_file())
                fs::copy_file(entry.path(), folder / "Data" / entry.path().filename());
        }
        for (const char* file : kGameFiles) {
            fs::copy_file(kPlayerFiles / file, folder / "ini" / file);
            fs::last_write_time(folder / "ini" / file, longAgo);
        }
        WriteBytes(
            folder / "QRZprefs.ini",
            "Width = 800\r\nHeight = 600\r\nUseFontName = 0\r\nUseFontSize = 0\r\n"
            "Config1 = ini\\Fallout.ini\r\nConfig2 = ini\\FalloutPrefs.ini\r\n"
            "Config3 = ini\\Fallout_default.ini\r\nGamePath = \r\nBP_Save = 0\r\nBP_Exit = 0\r\n"
            "Tip1Given = 1\r\nID = 1\r\n");
    }

    std::string Bytes(const char* file) const { return ReadBytes(folder / "ini" / file); }
    fs::file_time_type Time(const char* file) const {
        return fs::last_write_time(folder / "ini" / file);
    }

    TestFolder folder;
    const fs::file_time_type longAgo = fs::file_time_type::clock::now() - std::chrono::hours(72);
};

// The file's bytes with every line that holds `key=` (as the file spells it) replaced.
std::string Replaced(std::string bytes,
                     const std::vector<std::pair<std::string, std::string>>& lines) {
    for (const auto& [before, after] : lines) {
        const std::size_t at = bytes.find(before);
        EXPECT_NE(at, std::string::npos) << before;
        if (at != std::string::npos) bytes.replace(at, before.size(), after);
    }
    return bytes;
}

// Opens the editor on the setting with that key, in whatever category it is.
void OpenSetting(FakeRun& run, shell::Windows& windows, std::string_view iniKey) {
    catalogue::Catalogue& catalogue = run.program.catalogue;
    for (int c = 0; c < catalogue.categoryCount; ++c) {
        for (int j = 1; j <= catalogue.categories[c].settingCount; ++j) {
            if (catalogue.At(c, j).iniKey != iniKey) continue;
            if (c != catalogue.currentCategory)
                run.Pass(windows, {EventKind::Control, 0, windows.main.categoryButtons[c],
                                   EventType::LeftClick});
            run.toolkit.ListSelectRow(windows.main.settingsList, RowForSetting(windows.main, j));
            run.Pass(windows,
                     {EventKind::Control, 0, windows.main.settingsList, EventType::Change});
            return;
        }
    }
    FAIL() << "no setting " << iniKey;
}

void Click(FakeRun& run, shell::Windows& windows, int control) {
    run.Pass(windows, {EventKind::Control, 0, control, EventType::LeftClick});
}

// Runs the program on the installation: a click on ON (or OFF) of "Full screen", which
// Fallout.ini holds ON and FalloutPrefs.ini OFF, then on Apply; `afterwards` looks at the run.
void ClickFullScreenAndApply(FakeRun& run, bool on,
                             const std::function<void(FakeRun&)>& afterwards) {
    EXPECT_EQ(run.Run([&](shell::Windows& windows) {
        run.Pass(windows);
        OpenSetting(run, windows, "bFull Screen");
        Click(run, windows, on ? windows.main.valueControl1 : windows.main.valueControl2);
        EXPECT_TRUE(run.toolkit.IsEnabled(windows.main.applyButton));  // even for the pressed ON
        Click(run, windows, windows.main.applyButton);
        EXPECT_FALSE(run.toolkit.IsEnabled(windows.main.applyButton));
        afterwards(run);
    }),
              0);
    EXPECT_TRUE(run.dialogs.shownMessages.empty());
}

TEST(PlayerFiles, ApplyWithNothingChangedLeavesTheThreeFilesUntouched) {
    Installation game;
    FakeRun run(game.folder.path());
    ClickFullScreenAndApply(run, true, [](FakeRun&) {});
    for (const char* file : kGameFiles) {
        EXPECT_EQ(game.Bytes(file), ReadBytes(kPlayerFiles / file)) << file;
        EXPECT_EQ(game.Time(file), game.longAgo) << file;  // not even opened for writing
    }
}

TEST(PlayerFiles, OneChangeAltersExactlyThatKeysLines) {
    Installation game;
    FakeRun run(game.folder.path());
    ClickFullScreenAndApply(run, false, [](FakeRun& run) {
        // Applied: nothing is left to write.
        EXPECT_FALSE(HasUnsavedChanges(run.program.catalogue));
        run.program.catalogue.ForEachSetting([](int, int, catalogue::Setting& setting) {
            EXPECT_FALSE(setting.NeedsWriting()) << setting.name;
        });
    });
    EXPECT_EQ(game.Bytes("Fallout.ini"), Replaced(ReadBytes(kPlayerFiles / "Fallout.ini"),
                                                  {{"bFull Screen=1\n", "bFull Screen=0\n"}}));
    EXPECT_EQ(game.Bytes("FalloutPrefs.ini"),
              ReadBytes(kPlayerFiles / "FalloutPrefs.ini"));  // held 0 already
    EXPECT_EQ(game.Bytes("Fallout_default.ini"),
              Replaced(ReadBytes(kPlayerFiles / "Fallout_default.ini"),
                       {{"bFull Screen=1\r\n", "bFull Screen=0\r\n"}}));
}

TEST(PlayerFiles, APresetLoadThenApplyAltersExactlyWhatThePresetChanges) {
    Installation game;
    // A preset saved earlier; since then the player raised the anisotropy and lowered the music
    // in the game. Its FalloutPrefs copy spells an equal gamma another way.
    WriteBytes(game.folder / "Presets/Earlier.P1",
               Replaced(ReadBytes(kPlayerFiles / "Fallout.ini"),
                        {{"iMaxAnisotropy=8", "iMaxAnisotropy=4"},
                         {"fDefaultMusicVolume=0.6000", "fDefaultMusicVolume=0.4500"}}));
    WriteBytes(
        game.folder / "Presets/Earlier.P2",
        Replaced(ReadBytes(kPlayerFiles / "FalloutPrefs.ini"), {{"fGamma=1.4000", "fGamma=1.40"}}));
    WriteBytes(game.folder / "Presets/Earlier.P3", ReadBytes(kPlayerFiles / "Fallout_default.ini"));
    FakeRun run(game.folder.path());
    EXPECT_EQ(run.Run([&](shell::Windows& windows) {
        run.Pass(windows);
        presets::LoadPreset(run.program, "Earlier");
        EXPECT_FALSE(HasUnsavedChanges(run.program.catalogue));
        ApplyChanges(run.program, windows.main);
    }),
              0);
    EXPECT_EQ(game.Bytes("Fallout.ini"),
              Replaced(ReadBytes(kPlayerFiles / "Fallout.ini"),
                       {{"iMaxAnisotropy=8", "iMaxAnisotropy=4"},
                        {"fDefaultMusicVolume=0.6000", "fDefaultMusicVolume=0.4500"}}));
    EXPECT_EQ(game.Bytes("FalloutPrefs.ini"),
              Replaced(ReadBytes(kPlayerFiles / "FalloutPrefs.ini"),
                       {{"iMaxAnisotropy=15", "iMaxAnisotropy=4"},
                        {"fDefaultMusicVolume=0.7200", "fDefaultMusicVolume=0.4500"}}));
    EXPECT_EQ(game.Bytes("Fallout_default.ini"),
              Replaced(ReadBytes(kPlayerFiles / "Fallout_default.ini"),
                       {{"iMaxAnisotropy=8", "iMaxAnisotropy=4"},
                        {"fDefaultMusicVolume=0.6000", "fDefaultMusicVolume=0.4500"}}));
    EXPECT_TRUE(run.dialogs.shownMessages.empty());
}

}  // namespace
}  // namespace quorvane::ui
