/*
 * Tests RereadGameConfigSet, which reads the configured files again after a first read and returns
 * whether anything new came from disk. A setting whose current value still equals what was last
 * read takes the file's new value in current, saved and onDisk. A setting whose value the player
 * changed keeps its current and saved values, and only onDisk follows the file. The tests also
 * check that a file the program wrote itself counts as nothing new. An unreadable or missing
 * Fallout.ini changes nothing and shows no message.
 */
#include "gameconfig/reread_config.h"

#include <gtest/gtest.h>

#include "game_setup.h"
#include "gameconfig/read_config.h"
#include "gameconfig/write_config.h"

namespace quorvane::gameconfig {
namespace {

using testing::GameSetUp;

GameSetUp MakeSetUp() {
    return GameSetUp({{"NAME|Full screen", "CONFIG|bFull Screen", "FORMAT|ONOFF", "DEFAULT|1",
                       "NAME|Gamma", "CONFIG|fGamma", "FORMAT|FLOAT", "DEFAULT|1", "NAME|Music",
                       "CONFIG|fMusicVolume", "FORMAT|FLOAT", "DEFAULT|0.6", "NAME|Shadows",
                       "CONFIG|iShadowMapResolution", "FORMAT|VALUE", "DEFAULT|1024"}});
}

// The launcher's options menu rewrote FalloutPrefs.ini while the player was editing.
TEST(RereadGameConfigSet, UneditedSettingsTakeTheFilesValuesEditedOnesKeepThePlayers) {
    GameSetUp game = MakeSetUp();
    game.PutFile(1, "[Display]\r\nbFull Screen=1\r\n");
    game.PutFile(2,
                 "[Display]\r\nfGamma=1.0000\r\niShadowMapResolution=1024\r\n[Audio]"
                 "\r\nfMusicVolume=0.7200\r\n");
    ReadGameConfigSet(game.Files());
    game.Setting("fGamma").current = 1.2f;                // edited, not applied
    game.Setting("iShadowMapResolution").current = 2048;  // edited, not applied
    // Here saved equals current but differs from the file's 1024, so saved matching current alone
    // does not make the setting count as unedited.
    game.Setting("iShadowMapResolution").saved = 2048;    // as after a preset load
    game.PutFile(2,
                 "[Display]\r\nfGamma=1.4000\r\niShadowMapResolution=512\r\n[Audio]"
                 "\r\nfMusicVolume=0.5000\r\n");

    // True because fMusicVolume went from 0.72 to 0.5 in an unedited setting.
    EXPECT_TRUE(RereadGameConfigSet(game.Files()));
    EXPECT_TRUE(game.dialogs.shownMessages.empty());
    struct Expected {
        const char* key;
        float current, saved, onDisk;
    };
    // fGamma keeps the player's 1.2 and its saved 1, with onDisk at 1.4. fMusicVolume follows the
    // file to 0.5 in all three values. iShadowMapResolution keeps 2048 and records 512 only in
    // onDisk.
    for (const Expected& e : {Expected{"bFull Screen", 1, 1, 1}, Expected{"fGamma", 1.2f, 1, 1.4f},
                              Expected{"fMusicVolume", 0.5f, 0.5f, 0.5f},
                              Expected{"iShadowMapResolution", 2048, 2048, 512}}) {
        const catalogue::Setting& s = game.Setting(e.key);
        EXPECT_EQ(s.current, e.current) << e.key;
        EXPECT_EQ(s.saved, e.saved) << e.key;
        EXPECT_EQ(s.onDisk, e.onDisk) << e.key;
    }
    // Read again with nothing new: nothing to show.
    EXPECT_FALSE(RereadGameConfigSet(game.Files()));
}

// The program's own Apply also changes the files; reading them after it changes nothing.
TEST(RereadGameConfigSet, AfterTheProgramsOwnWriteNothingChanges) {
    GameSetUp game = MakeSetUp();
    game.PutFile(1, "[Display]\r\nbFull Screen=1\r\nfGamma=1.0000\r\n");
    ReadGameConfigSet(game.Files());
    game.Setting("fGamma").current = 1.25f;
    WriteGameConfig(game.Files(), 1);
    // Marks every setting as saved at its written value, so the model matches the file on disk
    // before the reread.
    game.catalogue.ForEachSetting([](int, int, catalogue::Setting& s) { s.saved = s.current; });
    // The file now holds the 1.25 the program wrote itself, so there is no new value and fGamma is
    // left as it was.
    EXPECT_FALSE(RereadGameConfigSet(game.Files()));
    EXPECT_EQ(game.Setting("fGamma").current, 1.25f);
    EXPECT_EQ(game.Setting("fGamma").saved, 1.25f);
}

TEST(RereadGameConfigSet, WhileFalloutIniCannotBeReadNothingChangesAndNothingIsShown) {
    GameSetUp game = MakeSetUp();
    game.PutFile(1, "[Display]\r\nfGamma=1.0000\r\n");
    game.PutFile(2, "[Display]\r\n");
    ReadGameConfigSet(game.Files());
    using namespace std::string_literals;
    // One file has NUL bytes after its text and one starts with a UTF-16 byte-order mark. Neither
    // reads as 8-bit text, so the fGamma=2 in the first is never taken.
    for (const std::string& bytes : {"fGamma=2\r\n\0\0"s,
                                     "\xFF\xFE"
                                     "f\0=\0"s}) {
        game.PutFile(1, bytes);
        EXPECT_FALSE(RereadGameConfigSet(game.Files()));
        EXPECT_EQ(game.Setting("fGamma").current, 1);
    }
    // A removed Fallout.ini also reports nothing new. Unlike ReadGameConfigSet, it shows no
    // warning either, as the final check confirms.
    std::filesystem::remove(game.folder / game.config[1]);
    EXPECT_FALSE(RereadGameConfigSet(game.Files()));
    EXPECT_EQ(game.Setting("fGamma").current, 1);
    EXPECT_TRUE(game.dialogs.shownMessages.empty());
}

}  // namespace
}  // namespace quorvane::gameconfig
