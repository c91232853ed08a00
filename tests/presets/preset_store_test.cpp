/*
 * Exercises the preset store against a temporary installation built by GameSetUp. It first checks
 * which preset names and file names are accepted, then drives SavePreset, SavePresetWithEdits,
 * ListPresets, FreePresetName, LoadPreset and DeletePreset. A preset is a group of files sharing
 * one name, with the extensions P1 to P3, one per game configuration slot, kept in a Presets
 * folder inside the installation folder. Each test checks the bytes on disk and the messages
 * recorded by the fake dialogs, so a change to a message or to the order of saving shows up here.
 */
#include "presets/preset_store.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "catalogue/model.h"
#include "game_setup.h"
#include "gameconfig/messages.h"
#include "gameconfig/read_config.h"
#include "gameconfig/write_config.h"
#include "presets/messages.h"
#include "presets/preset_names.h"
#ifndef _WIN32
#include "support/unprivileged.h"
#endif

namespace quorvane::presets {
namespace {

namespace fs = std::filesystem;
using platform::MessageBox;
using testing::GameSetUp;
using testing::ReadBytes;
using testing::TestFolder;
using testing::WriteBytes;

// The three game files differ on purpose. Slot 2 puts iLevel under another section and adds
// fShade, and slot 3 adds iDepth. A test can then tell which file a value came from, and check
// that an edit reaches every file holding the key.
const char kSlot1[] = "[General]\r\niLevel=1\r\n";
const char kSlot2[] = "[Display]\r\niLevel=2\r\nfShade=0.5000\r\n";
const char kSlot3[] = "[General]\r\niLevel=3\r\niDepth=30\r\n";

// One category of three settings and the three game files.
struct PresetSetUp : GameSetUp {
    // Each group of four lines (NAME, CONFIG, FORMAT, DEFAULT) defines one setting, giving Level
    // (iLevel), Shade (fShade, a FLOAT) and Depth (iDepth) in one category.
    PresetSetUp()
        : GameSetUp({{"NAME|Level", "CONFIG|iLevel", "FORMAT|VALUE", "DEFAULT|0", "NAME|Shade",
                      "CONFIG|fShade", "FORMAT|FLOAT", "DEFAULT|0", "NAME|Depth", "CONFIG|iDepth",
                      "FORMAT|VALUE", "DEFAULT|0"}}) {
        // All three game files exist, so a plain save copies three files unless a test clears a
        // slot's path.
        PutFile(1, kSlot1);
        PutFile(2, kSlot2);
        PutFile(3, kSlot3);
    }
};

// fileName carries the slot extension, for example "Medium.P1".
fs::path PresetPath(const GameSetUp& setUp, const std::string& fileName) {
    return setUp.folder / "Presets" / fileName;
}

// Noon of a local calendar day, so the day holds in every time zone's reading of it.
fs::file_time_type LocalNoon(int day, int month, int year) {
    // Zero-initialised so minutes and seconds are 0. tm_mon counts from zero and tm_year from
    // 1900, so 7 March 2011 becomes tm_mon 2 and tm_year 111.
    std::tm local{};
    local.tm_mday = day;
    local.tm_mon = month - 1;
    local.tm_year = year - 1900;
    local.tm_hour = 12;
    // With -1, mktime decides by itself whether daylight saving applies on that date, instead of
    // shifting the hour.
    local.tm_isdst = -1;
    // mktime reads the fields as local time. The result passes through system_clock into
    // file_clock, the clock that last_write_time takes.
    const auto system = std::chrono::system_clock::from_time_t(std::mktime(&local));
    return std::chrono::file_clock::from_sys(system);
}

// The expected list date of a preset whose files are written fresh rather than copied with their
// time.
std::string Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    // localtime_s takes the result first and the time second, the reverse of localtime_r.
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    // Turns the zero-based month and the 1900-based year back into calendar numbers before
    // formatting.
    return FormatPresetDate({local.tm_mday, local.tm_mon + 1, local.tm_year + 1900});
}

// A name is rejected when it is empty, holds a path or reserved character or a control character,
// or is a reserved device name in any letter case. A device name still counts as reserved with an
// extension or trailing spaces. Names that only start with or contain such a word, or use COM10,
// stay valid.
TEST(PresetNames, ValidAndInvalidNames) {
    struct Case {
        std::string name;
        bool valid;
    };
    const std::vector<Case> cases = {
        {"Medium", true},
        {"  Spaced out. ", true},  // stored exactly as typed
        {"Ultra 1.2 final", true},
        {"New preset", true},
        {"\xDC"
         "ber",
         true},        // Windows-1252 letters are plain text
        {"..", true},  // "...P1" is an ordinary file name
        {"CONSOLE", true},
        {"CON2", true},
        {"COM10", true},
        {"LPT", true},
        {"My CON", true},
        {"", false},
        {"a/b", false},
        {"a\\b", false},
        {"a:b", false},
        {"a*b", false},
        {"a?b", false},
        {"a\"b", false},
        {"a<b", false},
        {"a>b", false},
        {"a|b", false},
        {"a\tb", false},
        {"a\nb", false},
        {"\x1F", false},
        {std::string("a\0b", 3), false},  // would cut the file name short
        {"CON", false},
        {"con", false},
        {"Prn", false},
        {"aux.txt", false},
        {"NUL.x.y", false},
        {"COM1", false},
        {"com9", false},
        {"LPT1", false},
        {"lpt9.final", false},
        {"COM\xB9", false},  // COM with a superscript one
        {"CON ", false},
        {"AUX .ini", false},
    };
    // Streaming the name identifies the failing case in the test output.
    for (const Case& c : cases)
        EXPECT_EQ(IsValidPresetName(c.name), c.valid) << '"' << c.name << '"';
}

// A file name maps to a preset only if its extension is the slot-one one in either case, its stem
// is not empty, and that stem would pass IsValidPresetName; otherwise the result is nullopt.
TEST(PresetNames, FileNamesStandForPresets) {
    struct Case {
        std::string fileName;
        std::optional<std::string> name;
    };
    const std::vector<Case> cases = {
        {"Medium.P1", "Medium"},
        {"Ultra 1.2 final.P1", "Ultra 1.2 final"},  // only the last three characters go
        {"old.p1", "old"},
        {".P1", std::nullopt},
        {"P1", std::nullopt},
        {"Medium.P2", std::nullopt},
        {"Medium.P10", std::nullopt},
        {"a\\b.P1", std::nullopt},  // a name the program could not have stored
        {"CON.P1", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(PresetNameOfFile(c.fileName), c.name) << c.fileName;
    // The program-relative path uses a backslash separator and appends the slot number to "P".
    EXPECT_EQ(PresetProgramPath("Medium", 2), "Presets\\Medium.P2");
    // Day and month are padded to two digits and joined with dots.
    EXPECT_EQ(FormatPresetDate({7, 3, 2011}), "07.03.2011");
}

TEST(PresetStore, SaveCopiesTheThreeFilesKeepingTheirDate) {
    PresetSetUp setUp;
    // The slot-one game file gets a known date before saving; the list later shows that date, so
    // the copy kept the game file's time.
    fs::last_write_time(setUp.folder / setUp.config[1], LocalNoon(7, 3, 2011));
    // The folder is made on a fresh installation.
    SavePreset(setUp.Files(), "Medium");
    EXPECT_TRUE(setUp.dialogs.shownMessages.empty());
    EXPECT_EQ(ReadBytes(PresetPath(setUp, "Medium.P1")), kSlot1);
    EXPECT_EQ(ReadBytes(PresetPath(setUp, "Medium.P2")), kSlot2);
    EXPECT_EQ(ReadBytes(PresetPath(setUp, "Medium.P3")), kSlot3);
    // ListPresets gives one entry per preset, holding the name and the formatted date.
    EXPECT_EQ(ListPresets(setUp.folder.path()),
              (std::vector<PresetEntry>{{"Medium", "07.03.2011"}}));

    // Saving under the same name replaces the files without asking.
    setUp.PutFile(1, "[General]\r\niLevel=9\r\n");
    // A second, later date shows that the listed date follows the newest copy.
    fs::last_write_time(setUp.folder / setUp.config[1], LocalNoon(1, 12, 2020));
    SavePreset(setUp.Files(), "Medium");
    EXPECT_TRUE(setUp.dialogs.shownMessages.empty());
    EXPECT_EQ(ReadBytes(PresetPath(setUp, "Medium.P1")), "[General]\r\niLevel=9\r\n");
    EXPECT_EQ(ListPresets(setUp.folder.path()),
              (std::vector<PresetEntry>{{"Medium", "01.12.2020"}}));
}

TEST(PresetStore, SaveWithEditsWritesTheEditsIntoThePresetNotTheGame) {
    PresetSetUp setUp;
    // The game files are read first so the catalogue holds their values, and the edits below lie
    // on top of them.
    gameconfig::ReadGameConfigSet(setUp.Files());
    fs::last_write_time(setUp.folder / setUp.config[1], LocalNoon(7, 3, 2011));
    setUp.Setting("iLevel").current = 5;
    setUp.Setting("fShade").current = 0.25f;
    // Each slot's copy gets the edited values wherever its key appears. iLevel is in all three
    // files and fShade only in slot 2, written with four decimals, so 0.25 becomes 0.2500.
    SavePresetWithEdits(setUp.Files(), "Edited");
    EXPECT_TRUE(setUp.dialogs.shownMessages.empty());
    EXPECT_EQ(ReadBytes(PresetPath(setUp, "Edited.P1")), "[General]\r\niLevel=5\r\n");
    EXPECT_EQ(ReadBytes(PresetPath(setUp, "Edited.P2")),
              "[Display]\r\niLevel=5\r\nfShade=0.2500\r\n");
    // Depth was not edited: the copy holds what the game file holds.
    EXPECT_EQ(ReadBytes(PresetPath(setUp, "Edited.P3")), "[General]\r\niLevel=5\r\niDepth=30\r\n");
    // The game files stay byte for byte as they were; only the preset files take the edits.
    EXPECT_EQ(setUp.FileBytes(1), kSlot1);
    EXPECT_EQ(setUp.FileBytes(2), kSlot2);
    EXPECT_EQ(setUp.FileBytes(3), kSlot3);
    // Written anew, so dated the day of saving.
    EXPECT_EQ(ListPresets(setUp.folder.path()), (std::vector<PresetEntry>{{"Edited", Today()}}));
}

TEST(PresetStore, SaveSucceedsWhenOneSlotCopiesAndFailsLoudlyWhenNoneDoes) {
    {
        PresetSetUp setUp;
        // With slot 3's path empty, the save writes P1 and P2, skips P3 and shows no message.
        setUp.config[3] = "";
        SavePreset(setUp.Files(), "Two");
        EXPECT_TRUE(setUp.dialogs.shownMessages.empty());
        EXPECT_TRUE(fs::exists(PresetPath(setUp, "Two.P1")));
        EXPECT_TRUE(fs::exists(PresetPath(setUp, "Two.P2")));
        EXPECT_FALSE(fs::exists(PresetPath(setUp, "Two.P3")));
        // One entry, because the slot-one file exists.
        ASSERT_EQ(ListPresets(setUp.folder.path()).size(), 1u);
    }
    {
        PresetSetUp setUp;
        // Every slot points at a file that does not exist, so nothing can be copied; only then
        // does the error show, and no preset appears.
        for (int slot : {1, 2, 3})
            setUp.config[slot] = "game\\gone" + std::to_string(slot) + ".ini";
        SavePreset(setUp.Files(), "None");
        EXPECT_EQ(setUp.dialogs.shownMessages,
                  (std::vector<MessageBox>{
                      {"Error", "The preset did not save correctly.\nError code: QZ07"}}));
        EXPECT_TRUE(ListPresets(setUp.folder.path()).empty());
    }
}

TEST(PresetStore, AFailedSaveLeavesTheOldPresetWhole) {
#ifdef _WIN32
    GTEST_SKIP() << "POSIX permission bits, and giving up root rights in a child process";
#else
    PresetSetUp setUp;
    // A good save of the original files, which the failing saves below must leave untouched.
    SavePreset(setUp.Files(), "Kept");
    // Both the game file and the catalogue change, so that any stray write into the old preset
    // would be visible.
    setUp.PutFile(1, "[General]\r\niLevel=7\r\n");
    setUp.Setting("iLevel").current = 8;
    const fs::path presets = setUp.folder / "Presets";
    // The game files and the work folder stay open to the user the check may run as.
    fs::permissions(setUp.folder.path(),
                    fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::permissions(setUp.folder / "tmp", fs::perms::all | fs::perms::sticky_bit);
    // The callback runs without write access to the Presets folder, and its result is returned.
    // The plain save must report once with PresetNotSavedMessage. The save with edits must report
    // once per slot with DestinationUnwritableMessage.
    const bool unchanged = testing::RunWithoutWriteAccess(presets, [&] {
        SavePreset(setUp.Files(), "Kept");
        SavePresetWithEdits(setUp.Files(), "Kept");
        const std::vector<MessageBox> expected = {PresetNotSavedMessage(),
                                                  gameconfig::DestinationUnwritableMessage(1),
                                                  gameconfig::DestinationUnwritableMessage(2),
                                                  gameconfig::DestinationUnwritableMessage(3)};
        // Exactly three entries must remain, so neither save may leave a temporary or partial file
        // behind.
        return setUp.dialogs.shownMessages == expected &&
               ReadBytes(presets / "Kept.P1") == kSlot1 &&
               ReadBytes(presets / "Kept.P2") == kSlot2 &&
               ReadBytes(presets / "Kept.P3") == kSlot3 &&
               std::distance(fs::directory_iterator(presets), fs::directory_iterator()) == 3;
    });
    EXPECT_TRUE(unchanged);
#endif
}

TEST(PresetStore, ListShowsSlotOneFilesByNameWithoutRegardToCase) {
    TestFolder folder;
    // A missing Presets folder gives an empty list rather than an error.
    EXPECT_TRUE(ListPresets(folder.path()).empty());  // no Presets folder

    // Only files with the slot-one extension and a valid stem count. "Half" has no slot-one file,
    // notes.txt has another extension, ".P1" has an empty stem, CON is reserved and the backslash
    // name is invalid.
    for (const char* file : {"beta.P1", "Alpha.P1", "gamma.P1", "Delta.P1", "Ultra 1.2 final.P1",
                             "Old.P1",              // a file the program did not write
                             "Half.P2", "Half.P3",  // no slot-1 file: not a preset
                             "notes.txt", ".P1", "CON.P1", "back\\slash.P1"}) {
        WriteBytes(folder / "Presets" / file, "x");
    }
    // A directory named like a slot-one file is left out as well.
    fs::create_directories(folder / "Presets" / "Folder.P1");
    std::vector<std::string> names;
    for (const PresetEntry& entry : ListPresets(folder.path())) names.push_back(entry.name);
    // Sorted without regard to case, so "beta" falls between "Alpha" and "Delta".
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "beta", "Delta", "gamma", "Old",
                                               "Ultra 1.2 final"}));
}

TEST(PresetStore, FreeNameSequences) {
    struct Case {
        std::vector<std::string> files;
        std::string name;
        std::optional<std::string> expected;
    };
    std::vector<std::string> hundred;
    // One slot-one file for every candidate name FreePresetName may try, so none of them is free.
    for (int n = 1; n <= kNameCandidates; ++n) hundred.push_back(NameCandidate("Full", n) + ".P1");
    // The name itself is returned when no slot-one file of any case uses it; otherwise " 2", " 3"
    // and so on are tried and the first free one is taken. A gap is filled: with "Medium 3" taken
    // and "Medium 2" free, the answer is "Medium 2". A name ending in a number gets a further
    // suffix ("Medium 2 2") instead of being counted up. Files of slots 2 and 3 alone leave a name
    // free.
    const std::vector<Case> cases = {
        {{}, "Medium", "Medium"},
        {{"Medium.P1"}, "Medium", "Medium 2"},
        {{"Medium.P1", "Medium 2.P1"}, "Medium", "Medium 3"},
        {{"Medium 2.P1"}, "Medium 2", "Medium 2 2"},
        {{"Medium 2.P1"}, "Medium", "Medium"},
        {{"medium.P1"}, "Medium", "Medium 2"},  // names are the same without regard to case
        {{"Medium.P2", "Medium.P3"}, "Medium", "Medium"},
        {{"Medium.P1", "Medium 3.P1"}, "Medium", "Medium 2"},
        {hundred, "Full", std::nullopt},
    };
    for (const Case& c : cases) {
        TestFolder folder;
        // Each case has an existing Presets folder, even the case with no files.
        fs::create_directories(folder / "Presets");
        for (const std::string& file : c.files) WriteBytes(folder / "Presets" / file, "x");
        EXPECT_EQ(FreePresetName(folder.path(), c.name), c.expected)
            << c.name << " with " << c.files.size();
    }
}

TEST(PresetStore, WhatCannotBeReadStillTakesTheName) {
#ifdef _WIN32
    GTEST_SKIP() << "symbolic links and POSIX permission bits";
#else
    TestFolder folder;
    fs::create_directories(folder / "Presets");
    // A dangling link still takes the name, though nothing can be read through it.
    fs::create_symlink(folder / "nowhere", folder / "Presets/Linked.P1");
    EXPECT_EQ(FreePresetName(folder.path(), "Linked"), "Linked 2");
    // The superuser ignores permission bits, so the locked-file case would prove nothing.
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser reads every file";
    WriteBytes(folder / "Presets/Locked.P1", "x");
    // A file with no permissions also takes its name.
    fs::permissions(folder / "Presets/Locked.P1", fs::perms::none);
    EXPECT_EQ(FreePresetName(folder.path(), "Locked"), "Locked 2");
    fs::permissions(folder / "Presets/Locked.P1", fs::perms::owner_all);
#endif
}

TEST(PresetStore, LoadReadsSlotsThreeTwoOneAndCommits) {
    PresetSetUp setUp;
    // Files without section headers are still read.
    WriteBytes(setUp.folder / "Presets/Mix.P1", "iLevel=11\r\n");
    WriteBytes(setUp.folder / "Presets/Mix.P2", "iLevel=22\r\nfShade=0.75\r\n");
    WriteBytes(setUp.folder / "Presets/Mix.P3", "iLevel=33\r\niDepth=44\r\n");
    // Slots are read 3, 2, then 1, so a key in several files ends up with slot 1's value: iLevel
    // passes through 33 and 22 to 11.
    LoadPreset(setUp.Files(), "Mix");
    EXPECT_EQ(setUp.Setting("iLevel").current, 11);  // slot 1 read last wins
    EXPECT_EQ(setUp.Setting("fShade").current, 0.75f);
    EXPECT_EQ(setUp.Setting("iDepth").current, 44);
    // Loaded values count as committed, so the catalogue reports no unsaved changes, and the game
    // files are not written.
    EXPECT_FALSE(catalogue::HasUnsavedChanges(setUp.catalogue));
    EXPECT_TRUE(setUp.dialogs.shownMessages.empty());
    EXPECT_EQ(setUp.FileBytes(1), kSlot1);  // the game's files are not written
}

TEST(PresetStore, ApplyAfterALoadWritesWhatThePresetChanges) {
    PresetSetUp setUp;
    // Line feeds and a trailing comment show that a later write keeps the game file's own layout.
    setUp.PutFile(1, "[General]\niLevel=1 ; mine\niDepth=30\n");
    gameconfig::ReadGameConfigSet(setUp.Files());
    // The preset differs from the game files in the level only; its depth line is spelled
    // another way, which does not count as a difference.
    WriteBytes(setUp.folder / "Presets/Mix.P1", "[General]\r\niLevel=7\r\niDepth=30.0\r\n");
    WriteBytes(setUp.folder / "Presets/Mix.P2", kSlot2);
    WriteBytes(setUp.folder / "Presets/Mix.P3", kSlot3);
    LoadPreset(setUp.Files(), "Mix");
    EXPECT_FALSE(catalogue::HasUnsavedChanges(setUp.catalogue));
    EXPECT_EQ(setUp.FileBytes(1), "[General]\niLevel=1 ; mine\niDepth=30\n");  // not yet written

    // WriteGameConfigSet writes the loaded level into every file holding iLevel. The comment and
    // the line endings of each file are kept, and the iDepth line is untouched.
    gameconfig::WriteGameConfigSet(setUp.Files());
    EXPECT_EQ(setUp.FileBytes(1), "[General]\niLevel=7 ; mine\niDepth=30\n");
    EXPECT_EQ(setUp.FileBytes(2), "[Display]\r\niLevel=7\r\nfShade=0.5000\r\n");
    EXPECT_EQ(setUp.FileBytes(3), "[General]\r\niLevel=7\r\niDepth=30\r\n");
    EXPECT_TRUE(setUp.dialogs.shownMessages.empty());
}

TEST(PresetStore, LoadWithMissingFilesWarnsLikeTheGameFilesAndStillCommits) {
    PresetSetUp setUp;
    // Only the slot-one file exists. The missing slot 2 file draws the same message a missing game
    // file would, and only that one message is expected.
    WriteBytes(setUp.folder / "Presets/Old.P1", "iLevel=4\r\n");  // only the slot-1 file
    // A pending edit to a setting the preset does not mention survives the load, and afterwards it
    // also counts as committed.
    setUp.Setting("iDepth").current = 99;  // an edit the preset's files do not mention
    LoadPreset(setUp.Files(), "Old");
    EXPECT_EQ(setUp.dialogs.shownMessages,
              (std::vector<MessageBox>{gameconfig::ConfigUnreadableMessage(2)}));
    EXPECT_EQ(setUp.Setting("iLevel").current, 4);
    EXPECT_EQ(setUp.Setting("iDepth").current, 99);
    EXPECT_FALSE(catalogue::HasUnsavedChanges(setUp.catalogue));
}

TEST(PresetStore, DeleteRemovesTheThreeFilesAndNothingElse) {
    TestFolder folder;
    for (const char* file : {"Gone.P1", "Gone.P2", "Gone.P3", "Gone 2.P1", "Only.P1"})
        WriteBytes(folder / "Presets" / file, "x");
    DeletePreset(folder.path(), "Gone");
    // "Only" has no files for slots 2 and 3; deleting it must not fail on them.
    DeletePreset(folder.path(), "Only");                 // missing slot files are passed over
    // A name holding separators is never followed as a path, so "Gone 2.P1" survives; it also
    // survives deleting "Gone", although the two names share a prefix.
    DeletePreset(folder.path(), "..\\Presets\\Gone 2");  // never a path
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder / "Presets"))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, (std::vector<std::string>{"Gone 2.P1"}));
}

}  // namespace
}  // namespace quorvane::presets
