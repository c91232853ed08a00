/*
 * Checks how game INI files are rewritten from the settings catalogue: WriteGameConfig rewrites
 * one numbered file slot, optionally into a separate destination, and WriteGameConfigSet writes
 * every slot and returns the settings it could not place. Each test builds a GameSetUp from
 * NAME/CONFIG/SECTION/FORMAT/DEFAULT records and puts text in a slot with PutFile. It then sets a
 * setting's current value (what the player chose) or onDisk value (what the files hold), or reads
 * the files first so the two agree. After the write it compares the slot's exact bytes and the
 * dialogs recorded in game.dialogs.shownMessages, so every break, space, comment and byte-order
 * mark the write does not change must survive. The POSIX-only tests also cover permissions, links
 * and the private work folder where the write's two passes leave their output.
 */
#include "gameconfig/write_config.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game_setup.h"
#include "gameconfig/read_config.h"
#include "platform/work_files.h"
#ifndef _WIN32
#include "support/unprivileged.h"
#endif

namespace quorvane::gameconfig {
namespace {

namespace fs = std::filesystem;
using platform::MessageBox;
using platform::MessageButtons;
using platform::MessageIcon;
using testing::GameSetUp;
using testing::ReadBytes;
using testing::WriteBytes;

// Two record groups; each setting begins at a NAME record and takes the CONFIG key, SECTION,
// FORMAT and DEFAULT records that follow it. The first group holds the ordinary kinds and the
// three settings whose lines the write handles specially (field of view, gore, mouse
// acceleration). The second holds cases the write must pass by or treat with care: a GHOST_ONOFF
// key, a key with no FORMAT, a setting with no CONFIG key, a default too large for a float to hold
// exactly, and a key containing spaces. bFoo and iSize W have no SECTION, so a file lacking their
// key does not receive them.
GameSetUp MakeSetUp() {
    return GameSetUp({
        {"NAME|Field of view",
         "CONFIG|fDefaultWorldFOV",
         "SECTION|Display",
         "FORMAT|VALUE",
         "DEFAULT|75",
         "NAME|Gore",
         "CONFIG|bDisableAllGore",
         "FORMAT|ONOFF",
         "DEFAULT|0",
         "NAME|Mouse acceleration",
         "CONFIG|fForegroundMouseMult",
         "FORMAT|ONOFF",
         "DEFAULT|-1",
         "NAME|Foo",
         "CONFIG|bFoo",
         "FORMAT|ONOFF",
         "DEFAULT|0",
         "NAME|Gamma",
         "CONFIG|fGamma",
         "SECTION|Display",
         "FORMAT|FLOAT",
         "DEFAULT|90",
         "NAME|Count",
         "CONFIG|iCount",
         "SECTION|General",
         "FORMAT|VALUE",
         "DEFAULT|2.5",
         "NAME|Screen",
         "CONFIG|iSize W",
         "FORMAT|RESOLUTION",
         "DEFAULT|1280",
         "NAME|Height",
         "CONFIG|iSize H",
         "FORMAT|GHOST",
         "DEFAULT|720"},
        {"NAME|Shown only", "CONFIG|bShownOnly", "FORMAT|GHOST_ONOFF", "DEFAULT|1", "NAME|Kindless",
         "CONFIG|iKindless", "DEFAULT|3", "NAME|No key", "FORMAT|VALUE", "DEFAULT|5",
         "NAME|HUD colour", "CONFIG|uHUDColor", "FORMAT|VALUE", "DEFAULT|4290134783", "NAME|Cells",
         "CONFIG|uExterior Cell Buffer", "FORMAT|VALUE2", "DEFAULT|64"},
    });
}

// Builds the plain error dialog that a failed read or replacement shows: title "Error", no icon, a
// single Ok button.
MessageBox WriteError(const std::string& text) {
    return {"Error", text, MessageIcon::None, MessageButtons::Ok};
}
// In these tests the digit after the dash follows the slot number: QZ08-n when slot n's source
// cannot be read, QZ06-n when its destination cannot be replaced.
const MessageBox kQz08_1 = WriteError("Unable to save.\nError code: QZ08-1");
const MessageBox kQz06_1 =
    WriteError("Unable to overwrite the file. Changes can't be saved.\nError code: QZ06-1");

// Ends every line, the last one included, with end, so Lines({"a", "b"}) gives "a\nb\n" and an
// empty list gives an empty string; tests that need a last line without a break cut the final
// character off.
std::string Lines(std::initializer_list<std::string_view> lines, std::string_view end = "\n") {
    std::string text;
    for (std::string_view line : lines) text.append(line).append(end);
    return text;
}

// Every setting is being written: the files hold other values than the ones shown.
void ChangeEverySetting(GameSetUp& game) {
    // Sets onDisk to -current - 1 for every setting of every group; for the defaults above this
    // never lands back on current (75 gives -76, -1 gives 0), so each of them counts as changed.
    game.catalogue.ForEachSetting(
        [](int, int, catalogue::Setting& setting) { setting.onDisk = -setting.current - 1; });
}

// The expected lines show the rewrite rules: a matched line takes the catalogue's spelling of the
// key and loses the spaces around "=" and before the value, but keeps a trailing comment with the
// space before it. A FLOAT keeps the file's decimal count. Lines with a leading tab, no "=", an
// empty key, or a kind that is never written pass unchanged.
TEST(WriteGameConfig, RewritesTheLinesOfSettingsBeingWrittenAndPassesEverythingElse) {
    struct Row {
        std::string_view before;
        std::string_view after;
    };
    const Row rows[] = {
        {"[Display]", "[Display]"},
        {"bFoo = 1", "bFoo=0"},
        {"BFOO=1", "bFoo=0"},                  // the catalogue's spelling
        {"fGamma=75.0000", "fGamma=90.0000"},  // decimals kept from the file
        {"fGamma=75", "fGamma=90.00"},         // at least 2
        {"fGamma=75.5", "fGamma=90.00"},
        {"fGamma=1.5.123", "fGamma=90.00"},  // counted up to a further "."
        {"fGamma=0.123456", "fGamma=90.000000"},
        {"fGamma=0.7200\t; tuned by hand", "fGamma=90.0000\t; tuned by hand"},
        {"fGamma=  1.0000;x", "fGamma=90.0000;x"},
        {"iCount=7 ; by hand", "iCount=2 ; by hand"},  // 2.5: halves to even; the comment stays
        {"iCount= ; empty", "iCount=2 ; empty"},
        {"iSize W=1920", "iSize W=1280"},
        {"iSize H = 1080", "iSize H=720"},
        {"uExterior Cell Buffer=36", "uExterior Cell Buffer=64"},
        {"bShownOnly = 0", "bShownOnly = 0"},  // never written
        {"iKindless = 9", "iKindless = 9"},
        {"", ""},  // no key: never matches a blank line
        {"=7", "=7"},
        {"\tbFoo=1", "\tbFoo=1"},  // a tab is part of the key
        {"sName = A, \"B\" | C\\D %s", "sName = A, \"B\" | C\\D %s"},
        {"SMasterMismatchWarning=One or more plugins",
         "SMasterMismatchWarning=One or more plugins"},
        {"could not be found; continue", "could not be found; continue"},  // no "=": passes
        {"uHUDColor=4290134783", "uHUDColor=4290134783"},  // beyond what a float holds exactly
        {"[PipBoy]", "[PipBoy]"},
    };
    GameSetUp game = MakeSetUp();
    // Every setting now differs from its onDisk value, including bShownOnly and iKindless, so
    // their unchanged rows show lines the write refuses to touch rather than values it found
    // equal.
    ChangeEverySetting(game);
    std::string before, after;
    for (const Row& row : rows) {
        before.append(row.before).append("\n");
        after.append(row.after).append("\n");
    }
    // Nothing is read first, so the write goes by the onDisk values just set.
    game.PutFile(1, before);
    WriteGameConfig(game.Files(), 1);
    EXPECT_EQ(game.FileBytes(1), after);
    // A successful write shows no dialog at all.
    EXPECT_TRUE(game.dialogs.shownMessages.empty());
}

// Most lines are turned away by the first letters of their key before the key is looked up; a
// line naming a key must never be among them, whatever its spaces, case or length.
TEST(GameConfig, ALineIsMatchedByItsWholeKeyWhateverItStartsWith) {
    // A null key means the line names no setting: every setting then keeps its default 5 and the
    // line is written back unchanged. For example, "x" with no "=" reads as 0.
    struct Row {
        std::string_view line;
        const char* key;  // the setting the line names, or nullptr
        float read;       // the value it reads from the line
        std::string_view written;
    };
    const Row rows[] = {
        {"x=1", "x", 1, "x=7"},
        {"X = 1 ; mine", "x", 1, "x=7 ; mine"},
        {"   x=1", "x", 1, "x=7"},
        {"x", "x", 0, "x=7"},  // no "=": the whole line is the key, without a value
        {"xy=1", nullptr, 0, "xy=1"},
        {"fG=1", "fG", 1, "fG=7"},
        {"  FG=1", "fG", 1, "fG=7"},
        {"fGamma=1.0000", "fGamma", 1, "fGamma=7.0000"},
        {"FGAMMA=1", "fGamma", 1, "fGamma=7.00"},
        {"fGa=1", nullptr, 0, "fGa=1"},
        {"f=1", nullptr, 0, "f=1"},
        {"abc=1", "abc", 1, "abc=7"},
        {" ABC =1", "abc", 1, "abc=7"},
        {"abcd=1", nullptr, 0, "abcd=1"},
        {"iFov=1", "iFov", 1, "iFov=7"},
        {"IFOV = 1 ; wide", "iFov", 1, "iFov=7 ; wide"},
        {"iFo=1", nullptr, 0, "iFo=1"},
        {"iFovX=1", nullptr, 0, "iFovX=1"},
        {"fLong=1", "fLong", 1, "fLong=7"},
        {"  FLONG=1", "fLong", 1, "fLong=7"},
        {"fLon=1", nullptr, 0, "fLon=1"},
        {"fLongg=1", nullptr, 0, "fLongg=1"},
        {"g", nullptr, 0, "g"},
        {"\tx=1", nullptr, 0, "\tx=1"},
        {";x=1", nullptr, 0, ";x=1"},
        {"[fGamma]", nullptr, 0, "[fGamma]"},
        {"   ", nullptr, 0, "   "},
        {"=1", nullptr, 0, "=1"},
    };
    for (const Row& row : rows) {
        // A fresh setup per row, so no row's read or write leaks into the next. The six keys are 1
        // to 6 letters long and share first letters with the near misses in the rows, such as fGa,
        // fLon and fLongg. None has a SECTION, so the written file is that one line alone.
        GameSetUp game(
            {{"NAME|One letter", "CONFIG|x",      "FORMAT|VALUE", "DEFAULT|5",    "NAME|Two",
              "CONFIG|fG",       "FORMAT|VALUE",  "DEFAULT|5",    "NAME|Three",   "CONFIG|abc",
              "FORMAT|VALUE",    "DEFAULT|5",     "NAME|Four",    "CONFIG|iFov",  "FORMAT|VALUE",
              "DEFAULT|5",       "NAME|Five",     "CONFIG|fLong", "FORMAT|VALUE", "DEFAULT|5",
              "NAME|Gamma",      "CONFIG|fGamma", "FORMAT|FLOAT", "DEFAULT|5"}});
        // The "\r\n" ending must come back as it went in, whether or not the line was rewritten.
        game.PutFile(1, std::string(row.line) + "\r\n");
        // Reading gives only the named setting the line's value; the other settings keep their
        // default 5.
        ReadGameConfig(game.Files(), 1);
        for (const char* key : {"x", "fG", "abc", "iFov", "fLong", "fGamma"}) {
            const bool named = row.key && std::string_view(row.key) == key;
            EXPECT_EQ(game.Setting(key).current, named ? row.read : 5)
                << row.line << " read as " << key;
            // Setting every key to 7 makes each differ from what was read, so any line the write
            // matched would change. A FLOAT line keeps its decimals (fGamma=1.0000 becomes 7.0000)
            // or gets 2 (FGAMMA=1 becomes 7.00).
            game.Setting(key).current = 7;
        }
        WriteGameConfig(game.Files(), 1);
        EXPECT_EQ(game.FileBytes(1), std::string(row.written) + "\r\n") << row.line;
    }
}

// Files as players leave them: the lines of the settings being written change and every other
// byte stays, whether the file is put together from runs of its bytes (a write that only
// rewrites lines) or line by line (a write that may also drop lines: the mouse switch).
TEST(WriteGameConfig, OddFilesKeepEveryByteTheWriteDoesNotChange) {
    // Seventy-two characters between CR-only breaks, longer than the other lines in its row.
    const std::string longComment = "; " + std::string(70, '-');
    const std::string boundary(63, ';');  // its CR LF falls across the 64th byte
    // Seventy spaces between value and comment that must survive byte for byte on the rewritten
    // line.
    const std::string padded = "bFoo=1" + std::string(70, ' ') + "; after a long gap";
    // Row one mixes LF, CRLF and a lone "\n\r\n" after a byte-order mark. It keeps a commented-out
    // bFoo as it is. It also repeats bFoo and fGamma under [Controls], and those lines are
    // rewritten too, so matching goes by key, not by section. The last row shows a space-led line
    // rewritten without its spaces while a tab-led one stays, a bare "iCount" gaining a value, and
    // an empty "fGamma=" getting 90.00.
    const std::pair<std::string, std::string> rows[] = {
        {"\xEF\xBB\xBF[General]\r\niCount=7 ; by hand\r\nsLanguage=ENGLISH\n\r\n[Display]\r\n"
         "fGamma=1.0000\t; brighter\r\niSize W=1920\niSize H = 1080\r\nbFoo=1\r\n"
         ";bFoo=0 old value\r\n[Controls]\nbFoo = 1\r\nFGAMMA=0.5;again",
         "\xEF\xBB\xBF[General]\r\niCount=2 ; by hand\r\nsLanguage=ENGLISH\n\r\n[Display]\r\n"
         "fGamma=90.0000\t; brighter\r\niSize W=1280\niSize H=720\r\nbFoo=0\r\n"
         ";bFoo=0 old value\r\n[Controls]\nbFoo=0\r\nfGamma=90.00;again"},
        {"[General]\r" + longComment + "\riCount=3\r[Display]\rfGamma=2\r",
         "[General]\r" + longComment + "\riCount=2\r[Display]\rfGamma=90.00\r"},
        {boundary + "\r\niCount=1\r\n[Display]\n" + padded + "\nfGamma=1.5\r\n\r\n",
         boundary + "\r\niCount=2\r\n[Display]\nbFoo=0" + std::string(70, ' ') +
             "; after a long gap\nfGamma=90.00\r\n\r\n"},
        {"[General]\n   iCount = 4\n\tiCount=4\niCount\n[Display]\nfGamma=\n\n",
         "[General]\niCount=2\n\tiCount=4\niCount=2\n[Display]\nfGamma=90.00\n\n"},
    };
    for (const auto& [before, after] : rows) {
        // Each file is written under both mouse values; no row holds a line the mouse setting
        // would drop, so the expected bytes do not depend on it.
        for (float mouse : {-1.0f, 1.0f}) {
            GameSetUp game = MakeSetUp();
            ChangeEverySetting(game);
            game.Setting("fForegroundMouseMult").current = mouse;
            game.PutFile(1, before);
            WriteGameConfig(game.Files(), 1);
            EXPECT_EQ(game.FileBytes(1), after) << ::testing::PrintToString(before) << mouse;
        }
    }
}

TEST(WriteGameConfig, OnOffAndWholeNumberForms) {
    struct Row {
        float foo, count;
        const char* lines;
    };
    // ONOFF writes 0 and 1 bare but any other value with at least one decimal (-1 becomes -1.0, 2
    // becomes 2.0, 0.5 stays 0.5). VALUE rounds to a whole number with halves to even (3.5 gives
    // 4, -2.5 gives -2) and writes large numbers in full digits without an exponent.
    const Row rows[] = {
        {1, 3.5f, "bFoo=1\niCount=4"},
        {0.5f, -2.5f, "bFoo=0.5\niCount=-2"},
        {-1, 1e6f, "bFoo=-1.0\niCount=1000000"},
        {2, 4290134784.0f, "bFoo=2.0\niCount=4290134784"},
    };
    for (const Row& row : rows) {
        GameSetUp game = MakeSetUp();
        game.Setting("bFoo").current = row.foo;
        game.Setting("iCount").current = row.count;
        // Nothing is read, and each row's values differ from the defaults 0 and 2.5, so both lines
        // are always rewritten.
        game.PutFile(1, "bFoo=0\niCount=0");
        WriteGameConfig(game.Files(), 1);
        EXPECT_EQ(game.FileBytes(1), row.lines);
    }
}

TEST(WriteGameConfig, AFloatTakesTheDecimalsItNeedsToKeepItsValue) {
    struct Row {
        const char* before;
        float value;
        const char* after;
    };
    // The decimal count from the file is raised only as far as the value needs to read back as the
    // same float. After 0.002, 0.0025 needs 4 decimals. After a whole number, 7000.5 takes the
    // minimum of 2, and 0.1234567 needs 7. 1e-5 is written as 0.00001 rather than with an
    // exponent.
    const Row rows[] = {
        {"fGamma=0.002", 0.0025f, "fGamma=0.0025"}, {"fGamma=0.0020", 0.0025f, "fGamma=0.0025"},
        {"fGamma=1.0000", 1.4f, "fGamma=1.4000"},  // the old count is enough
        {"fGamma=7000", 7000.5f, "fGamma=7000.50"}, {"fGamma=1", 0.1234567f, "fGamma=0.1234567"},
        {"fGamma=1", 1e-5f, "fGamma=0.00001"},
    };
    for (const Row& row : rows) {
        GameSetUp game = MakeSetUp();
        game.PutFile(1, row.before);
        ReadGameConfig(game.Files(), 1);
        game.Setting("fGamma").current = row.value;
        WriteGameConfig(game.Files(), 1);
        EXPECT_EQ(game.FileBytes(1), row.after) << row.before;
        // Reading the written file back must give exactly the float that was set, which is why the
        // count grows.
        ReadGameConfig(game.Files(), 1);
        EXPECT_EQ(game.Setting("fGamma").current, row.value) << "read back from " << row.after;
    }
}

TEST(WriteGameConfig, AChangedLargeNumberIsWrittenFromTheModel) {
    GameSetUp game = MakeSetUp();
    game.PutFile(1, "uHUDColor=4290134783\r\n");
    // Reading first makes the file and the model agree; the change is then written as the float
    // 452952319 becomes, not as the integer that was assigned.
    ReadGameConfig(game.Files(), 1);
    game.Setting("uHUDColor").current = static_cast<float>(452952319);  // the model holds floats
    WriteGameConfig(game.Files(), 1);
    EXPECT_EQ(game.FileBytes(1), "uHUDColor=452952320\r\n");  // the nearest float
}

TEST(WriteGameConfig, EveryLineKeepsItsOwnBreak) {
    struct Row {
        std::string_view before;
        std::string_view after;
    };
    // Each line keeps its own break, whether LF, CR or CRLF, and a last line without a break keeps
    // lacking one; a byte-order mark stays whether the rewritten line comes first or later.
    const Row rows[] = {
        {"", ""},              // nothing to write: an empty file stays empty
        {"bFoo=1", "bFoo=0"},  // a last line without a break keeps having none
        {"a\rbFoo=1\r\n\r\nc\r", "a\rbFoo=0\r\n\r\nc\r"},
        {"a\n\nbFoo=1\r", "a\n\nbFoo=0\r"},
        {"x=1\r\nbFoo=1\nz", "x=1\r\nbFoo=0\nz"},
        {"\xEF\xBB\xBF"
         "bFoo=1\r\n",
         "\xEF\xBB\xBF"
         "bFoo=0\r\n"},  // a UTF-8 mark stays
        {"\xEF\xBB\xBF[General]\nbFoo=1", "\xEF\xBB\xBF[General]\nbFoo=0"},
    };
    for (const Row& row : rows) {
        GameSetUp game = MakeSetUp();
        game.Setting("bFoo").onDisk = 1;  // the files hold 1, the player chose 0
        game.PutFile(1, row.before);
        WriteGameConfig(game.Files(), 1);
        EXPECT_EQ(game.FileBytes(1), row.after)
            << ::testing::PrintToString(std::string(row.before));
    }
}

TEST(WriteGameConfigSet, AKeyNoFileHoldsIsAddedAtTheEndOfItsSection) {
    struct Row {
        const char* what;
        std::string_view before;
        std::string_view after;
    };
    // The new key goes after the section's last non-blank line, so blank lines before the next
    // header stay between. Headers match whatever their letters' case, and a header inside a
    // comment does not count. A missing section is appended using the file's own break, and an
    // empty file gets CRLF breaks. When the last line lacks a break, one is added before the new
    // line but none after it.
    const Row rows[] = {
        {"a blank line before the next header stays there",
         "[Display]\r\nbFull Screen=1\r\n\r\n[Audio]\r\n",
         "[Display]\r\nbFull Screen=1\r\nfGamma=1.50\r\n\r\n[Audio]\r\n"},
        {"the header alone", "[display]\n[General]\n", "[display]\nfGamma=1.50\n[General]\n"},
        {"the last section, without a last break", "[General]\n[Display]\nx=1",
         "[General]\n[Display]\nx=1\nfGamma=1.50"},
        {"the section missing: appended", "[General]\nx=1",
         "[General]\nx=1\n[Display]\nfGamma=1.50\n"},
        {"a header named in a comment is none", "; see [Display]\n[General]\n",
         "; see [Display]\n[General]\n[Display]\nfGamma=1.50\n"},
        {"an empty file", "", "[Display]\r\nfGamma=1.50\r\n"},
    };
    for (const Row& row : rows) {
        GameSetUp game = MakeSetUp();
        game.PutFile(1, row.before);
        // Slot 2 has [Display] but not fGamma, and its bytes must not change: the missing key goes
        // into slot 1 only.
        game.PutFile(2, "[Display]\r\niSize W=1920\r\n");
        game.Setting("fGamma").current = 1.5f;
        // The returned list holds the settings that could not be saved; empty means every change
        // was placed.
        EXPECT_TRUE(WriteGameConfigSet(game.Files()).empty()) << row.what;
        EXPECT_EQ(game.FileBytes(1), row.after) << row.what;
        EXPECT_EQ(game.FileBytes(2), "[Display]\r\niSize W=1920\r\n") << row.what;
        // After the write, onDisk follows the value written, so the setting no longer needs
        // writing.
        EXPECT_EQ(game.Setting("fGamma").onDisk, 1.5f) << row.what;
        EXPECT_TRUE(game.dialogs.shownMessages.empty()) << row.what;
    }
}

TEST(WriteGameConfigSet, AKeyAnotherFileHoldsIsWrittenThereOnly) {
    GameSetUp game = MakeSetUp();
    game.PutFile(1, "[Display]\r\n");
    // Slot 3's file holds fGamma with four decimals, so the change is written there with four
    // decimals kept, and slot 1 is left as it is although it has the section.
    game.PutFile(3, "[Display]\r\nfGamma=1.0000\r\n");
    ReadGameConfigSet(game.Files());
    game.Setting("fGamma").current = 1.5f;
    WriteGameConfigSet(game.Files());
    EXPECT_EQ(game.FileBytes(1), "[Display]\r\n");
    EXPECT_EQ(game.FileBytes(3), "[Display]\r\nfGamma=1.5000\r\n");
}

TEST(WriteGameConfig, TheFilesNotWrittenDecideWhatIsAddedToFalloutIni) {
    using namespace std::string_literals;
    struct Row {
        const char* what;
        std::string prefs, defaults;  // FalloutPrefs.ini and Fallout_default.ini
        std::string_view after;       // Fallout.ini, which held "[General]\n"
    };
    // A line of FalloutPrefs.ini that starts past the first pieces it is read in.
    const std::string longLine = "; " + std::string(150'000, 'x') + "\r";
    // A key found in slot 2 or slot 3 is not added to slot 1, and each key is looked for on its
    // own. In the defaults row only fGamma is held back, and the field of view still comes in. A
    // slot 2 file that turns out to be binary or UTF-16 blocks every addition.
    const Row rows[] = {
        {"no file holds them", "", "",
         "[General]\n[Display]\nfDefaultWorldFOV=90.0\nfGamma=1.50\n"},
        {"FalloutPrefs.ini holds both", "[Display]\r\nfGamma=1\r\n", "", "[General]\n"},
        {"after a byte-order mark and a long line",
         "\xEF\xBB\xBF[Display]\n" + longLine + "\nfGamma=1", "", "[General]\n"},
        {"CR breaks, the header in other letters", longLine + "\n[dISPLAY]\rfGamma=1\r\n", "",
         "[General]\n"},
        {"Fallout_default.ini holds the key, not the section the game reads", "",
         "[Display]\nfGamma=1\n", "[General]\n[Display]\nfDefaultWorldFOV=90.0\n"},
        // A file that is not text may hold anything: nothing is added.
        {"FalloutPrefs.ini is binary past its first pieces", longLine + "\n\0"s, "", "[General]\n"},
        {"FalloutPrefs.ini is UTF-16", "\xFF\xFE[\0D\0"s, "", "[General]\n"},
    };
    for (const Row& row : rows) {
        GameSetUp game = MakeSetUp();
        game.PutFile(1, "[General]\n");
        // An empty string means the slot gets no file at all, which gives the "no file holds them"
        // case.
        if (!row.prefs.empty()) game.PutFile(2, row.prefs);
        if (!row.defaults.empty()) game.PutFile(3, row.defaults);
        // Both settings differ from their defaults (1.5 against 90, 90 against 75), so both need
        // writing.
        game.Setting("fGamma").current = 1.5f;
        game.Setting("fDefaultWorldFOV").current = 90;
        WriteGameConfig(game.Files(), 1);
        EXPECT_EQ(game.FileBytes(1), row.after) << row.what;
        if (!row.prefs.empty()) {
            // Slot 2 is only read: its bytes, NULs included, must come out unchanged.
            EXPECT_TRUE(game.FileBytes(2) == row.prefs) << row.what;
        }
    }
}

TEST(WriteGameConfigSet, WhileAFileCannotBeReadNothingIsAddedAndTheChangeWaits) {
    GameSetUp game = MakeSetUp();
    game.PutFile(1, "[Display]\r\n");
    game.config[2] = "game\\gone.ini";  // it may hold the keys: nobody can tell
    game.Setting("fGamma").current = 1.5f;
    game.Setting("bFoo").current = 1;
    // The unreadable slot is reported with QZ08-2, yet neither setting is listed as unsaved. Slot
    // 1 is left untouched, and both settings keep needing a write so the next write tries again.
    EXPECT_TRUE(WriteGameConfigSet(game.Files()).empty());
    EXPECT_EQ(game.dialogs.shownMessages,
              (std::vector<MessageBox>{WriteError("Unable to save.\nError code: QZ08-2")}));
    EXPECT_EQ(game.FileBytes(1), "[Display]\r\n");
    EXPECT_TRUE(game.Setting("fGamma").NeedsWriting());
    EXPECT_TRUE(game.Setting("bFoo").NeedsWriting());
}

TEST(WriteGameConfigSet, AFileNamedForTwoSlotsGetsEachChangeOnce) {
    GameSetUp game = MakeSetUp();
    game.PutFile(1, "[Display]\r\nbFoo=1\r\n");
    // Two slots name the same file.
    game.config[2] = game.config[1];
    ReadGameConfigSet(game.Files());
    game.Setting("bFoo").current = 0;
    game.Setting("fGamma").current = 1.5f;
    game.Setting("fDefaultWorldFOV").current = 90;
    // Slot 1's pass rewrites bFoo and adds fGamma and the field of view. Slot 2's pass then reads
    // that result, so neither bFoo nor fGamma appears twice.
    WriteGameConfigSet(game.Files());
    // The second slot finds the inserted field of view and writes it the way of its kind.
    EXPECT_EQ(game.FileBytes(1), "[Display]\r\nfDefaultWorldFOV=90\r\nbFoo=0\r\nfGamma=1.50\r\n");
    EXPECT_TRUE(game.dialogs.shownMessages.empty());
}

TEST(WriteGameConfigSet, ASettingWithoutSectionThatNoFileHoldsIsNamedAndKeepsItsDifference) {
    GameSetUp game = MakeSetUp();
    game.PutFile(1, "[General]\r\n");
    game.PutFile(2, "[General]\r\n");
    game.Setting("bFoo").current = 1;
    game.Setting("iSize W").current = 1920;  // no section either
    game.Setting("iCount").current = 4;      // [General]
    // Only settings with no section that no file holds come back; iCount, which has [General],
    // goes into slot 1's file instead.
    const std::vector<catalogue::SettingRef> unsaved = WriteGameConfigSet(game.Files());
    // The two refs match the two names the dialog lists, Foo and Screen.
    EXPECT_EQ(unsaved, (std::vector<catalogue::SettingRef>{{0, 4}, {0, 7}}));
    EXPECT_EQ(game.dialogs.shownMessages,
              (std::vector<MessageBox>{{"Apply",
                                        "These changes were not saved: none of the game's INI "
                                        "files holds their key, and the program does not know "
                                        "which section of Fallout.ini to add it to.\n\nFoo\n"
                                        "Screen\n\nThey stay marked as changed.",
                                        MessageIcon::Exclamation, MessageButtons::Ok}}));
    // The added line goes into slot 1 only, although slot 2 also has [General].
    EXPECT_EQ(game.FileBytes(1), "[General]\r\niCount=4\r\n");
    EXPECT_EQ(game.FileBytes(2), "[General]\r\n");
    EXPECT_TRUE(game.Setting("bFoo").NeedsWriting());  // tried again by the next write
    EXPECT_FALSE(game.Setting("iCount").NeedsWriting());
}

TEST(WriteGameConfigSet, ASettingWhoseFileFailedIsWrittenAgainNextTime) {
#ifdef _WIN32
    GTEST_SKIP() << "POSIX folder permission bits, and giving up root rights in a child process";
#else
    GameSetUp game = MakeSetUp();
    // Fallout.ini in a folder the user may not write; FalloutPrefs.ini where it can be written.
    const fs::path locked = game.folder / "locked";
    WriteBytes(locked / "Fallout.ini", "bFoo=0\r\n");
    game.config[1] = "locked\\Fallout.ini";
    game.PutFile(2, "iCount=3\r\n");
    // Reading first makes onDisk match both files, so only the two changes below need writing.
    ReadGameConfigSet(game.Files());
    game.Setting("bFoo").current = 1;
    game.Setting("iCount").current = 4;
    // Group and others may only pass through the test folder, tmp becomes writable by all with the
    // sticky bit, and game writable by all, so only the locked folder refuses writes while the
    // lambda runs.
    fs::permissions(game.folder.path(),
                    fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::permissions(game.folder / "tmp", fs::perms::all | fs::perms::sticky_bit);
    fs::permissions(game.folder / "game", fs::perms::all);
    // The checks come back as one bool: slot 1 fails with QZ06-1, slot 2 is still written, and
    // only bFoo stays pending.
    const bool ok = testing::RunWithoutWriteAccess(locked, [&] {
        WriteGameConfigSet(game.Files());
        return game.dialogs.shownMessages == std::vector<MessageBox>{kQz06_1} &&
               game.FileBytes(2) == "iCount=4\r\n" && game.Setting("bFoo").NeedsWriting() &&
               !game.Setting("iCount").NeedsWriting();
    });
    EXPECT_TRUE(ok);
    // The failed write left slot 1's file with its old bytes.
    EXPECT_EQ(ReadBytes(locked / "Fallout.ini"), "bFoo=0\r\n");

    game.dialogs.shownMessages.clear();
    WriteGameConfigSet(game.Files());  // the folder is writable again
    EXPECT_EQ(ReadBytes(locked / "Fallout.ini"), "bFoo=1\r\n");
    EXPECT_FALSE(game.Setting("bFoo").NeedsWriting());
    EXPECT_TRUE(game.dialogs.shownMessages.empty());
#endif
}

TEST(WriteGameConfig, SpecialLinesChangeOnlyWhenTheirSettingIsWritten) {
    struct Row {
        // The value the player chose; none: the setting keeps what the file gave it.
        std::optional<float> fov, gore, mouse;
        std::string_view before;
        std::string after;
    };
    // The four lines the mouse-off write puts under [Controls], in this order, each set to 0.
    const std::string zeros = Lines({"fForegroundMouseAccelBase=0", "fForegroundMouseAccelTop=0",
                                     "fForegroundMouseBase=0", "fForegroundMouseMult=0"});
    // Tuned mouse lines, one with a trailing comment, plus a comment line naming fForegroundMouse,
    // which mouse-off removes along with the others.
    const std::string tuned =
        "[Display]\n[General]\n[Controls]\nfForegroundMouseAccelBase=2.5000 ; smooth\n"
        "; fForegroundMouse tweak\nfForegroundMouseMult=0\n";
    // Special lines go straight under the first matching header, not at the section's end. A newly
    // added field of view or gore line gets one decimal (90.25 gives 90.2, 1 gives 1.0), but an
    // existing line is rewritten as a whole number. A missing header is appended at the end of the
    // file together with its line.
    const Row rows[] = {
        // Nothing chosen: the tuned mouse lines and their comment stay, nothing comes in.
        {{}, {}, {}, tuned, tuned},
        // Another special setting written: the mouse lines stay all the same.
        {90,
         {},
         {},
         tuned,
         "[Display]\nfDefaultWorldFOV=90.0\n" + tuned.substr(std::string("[Display]\n").size())},
        {90,
         {},
         {},
         "[display]\n[General]\n",
         Lines({"[display]", "fDefaultWorldFOV=90.0", "[General]"})},
        {90, {}, {}, "  [DISPLAY] \r\n", "  [DISPLAY] \r\nfDefaultWorldFOV=90.0\r\n"},
        // The header named in a comment is not where the line goes.
        {90,
         {},
         {},
         "[General]\n; moved from [Display]\n[Display]\n",
         Lines({"[General]", "; moved from [Display]", "[Display]", "fDefaultWorldFOV=90.0"})},
        // No file has the header: Fallout.ini gets the section.
        {90, {}, {}, "[General]\n", Lines({"[General]", "[Display]", "fDefaultWorldFOV=90.0"})},
        {90,
         {},
         {},
         "[Display]\nfDefaultWorldFOV = 80\n",
         Lines({"[Display]", "fDefaultWorldFOV=90"})},
        {90.25f,
         {},
         {},
         "[Display]\n[Display]\n",
         Lines({"[Display]", "fDefaultWorldFOV=90.2", "[Display]"})},
        {{}, 1, {}, "[Audio]\n[GENERAL]\n", Lines({"[Audio]", "[GENERAL]", "bDisableAllGore=1.0"})},
        {{}, 1, {}, "[General]\nbDisableAllGore=0\n", Lines({"[General]", "bDisableAllGore=1"})},
        // Mouse acceleration turned off: every line naming the menu-cursor terms goes, then four
        // zeros come under [Controls].
        {{},
         {},
         0,
         "[Controls]\nfForegroundMouseAccelBase=2\n; fForegroundMouse tweak\nbInvertYValues=0\n",
         Lines({"[Controls]"}) + zeros + Lines({"bInvertYValues=0"})},
        {{}, {}, 0, "[General]\n[controls]\n", Lines({"[General]", "[controls]"}) + zeros},
        {{}, {}, 0, "[General]\n", Lines({"[General]", "[Controls]"}) + zeros},
        // Turned on: the lines go and nothing comes in.
        {{},
         {},
         1,
         "[Controls]\nfForegroundMouseBase=1\nfForegroundMouseMult=0\n",
         Lines({"[Controls]"})},
        // All at once; the file's last line keeps having no break.
        {100, 1, 0, "[General]\nsLanguage=ENGLISH\n[Display]\n[Controls]",
         Lines({"[General]", "bDisableAllGore=1.0", "sLanguage=ENGLISH", "[Display]",
                "fDefaultWorldFOV=100.0", "[Controls]"}) +
             zeros.substr(0, zeros.size() - 1)},
    };
    for (const Row& row : rows) {
        GameSetUp game = MakeSetUp();
        game.PutFile(1, row.before);
        // Reading first makes every setting match the file, so a setting the row leaves unset is
        // not written.
        ReadGameConfig(game.Files(), 1);
        if (row.fov) game.Setting("fDefaultWorldFOV").current = *row.fov;
        if (row.gore) game.Setting("bDisableAllGore").current = *row.gore;
        if (row.mouse) game.Setting("fForegroundMouseMult").current = *row.mouse;
        WriteGameConfig(game.Files(), 1);
        EXPECT_EQ(game.FileBytes(1), row.after)
            << ::testing::PrintToString(std::string(row.before));
    }
}

TEST(WriteGameConfig, WithoutSpecialSettingsNothingIsAddedOrDropped) {
    // A catalogue with only bFoo: the fForegroundMouseMult line is an ordinary unknown line that
    // stays, and nothing is inserted under any header.
    GameSetUp game({{"NAME|Foo", "CONFIG|bFoo", "FORMAT|ONOFF", "DEFAULT|1"}});
    game.Setting("bFoo").current = 0;
    game.PutFile(1, "[Display]\n[General]\n[Controls]\nfForegroundMouseMult=0\nbFoo=1\n");
    WriteGameConfig(game.Files(), 1);
    EXPECT_EQ(game.FileBytes(1),
              Lines({"[Display]", "[General]", "[Controls]", "fForegroundMouseMult=0", "bFoo=0"}));
}

TEST(WriteGameConfig, APresetDestinationIsMadeFromTheConfiguredFile) {
    GameSetUp game = MakeSetUp();
    game.Setting("bFoo").current = 1;
    game.PutFile(2, "bFoo=0\n");
    // The third argument is a destination apart from the slot's own file: slot 2's file is the
    // source, and its bytes must stay.
    WriteGameConfig(game.Files(), 2, "Presets\\Mine.P2");
    EXPECT_EQ(ReadBytes(game.folder / "Presets/Mine.P2"), "");  // the folder does not exist yet
    // The missing folder is reported with QZ06-2 and is not created by the write; once the folder
    // exists, the same call succeeds.
    EXPECT_EQ(game.dialogs.shownMessages,
              (std::vector<MessageBox>{
                  WriteError("Unable to overwrite the file. Changes can't be saved.\n"
                             "Error code: QZ06-2")}));
    fs::create_directories(game.folder / "Presets");
    game.dialogs.shownMessages.clear();
    WriteGameConfig(game.Files(), 2, "Presets\\Mine.P2");
    EXPECT_EQ(ReadBytes(game.folder / "Presets/Mine.P2"), "bFoo=1\n");
    EXPECT_EQ(game.FileBytes(2), "bFoo=0\n");
    EXPECT_TRUE(game.dialogs.shownMessages.empty());
}

TEST(WriteGameConfig, AReadOnlyDestinationIsReplacedAndLeftWritable) {
#ifdef _WIN32
    GTEST_SKIP() << "POSIX modes; the Windows read-only attribute has its own test";
#else
    GameSetUp game = MakeSetUp();
    game.Setting("bFoo").onDisk = 1;  // the files hold 1, the player chose 0
    game.PutFile(1, "bFoo=1\n");
    const fs::path file = game.folder / game.config[1];
    // Read-only for everyone before the write.
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    // The write must still replace the file and then leave owner write set.
    WriteGameConfig(game.Files(), 1);
    EXPECT_EQ(game.FileBytes(1), "bFoo=0\n");
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);  // owner write added, the rest kept
    EXPECT_TRUE(game.dialogs.shownMessages.empty());
#endif
}

TEST(WriteGameConfig, ALinkedDestinationStaysALink) {
#ifdef _WIN32
    GTEST_SKIP() << "symbolic links need rights on Windows that a player does not have";
#else
    GameSetUp game = MakeSetUp();
    game.Setting("bFoo").onDisk = 1;  // the files hold 1, the player chose 0
    WriteBytes(game.folder / "real/Fallout.ini", "bFoo=1\n");
    fs::create_directories(game.folder / "game");
    fs::create_symlink(game.folder / "real/Fallout.ini", game.folder / "game/Fallout.ini");
    // Slot 1 names the link, not the real file.
    game.config[1] = "game\\Fallout.ini";
    // The write goes through the link to the real file instead of putting a plain file in the
    // link's place.
    WriteGameConfig(game.Files(), 1);
    EXPECT_TRUE(fs::is_symlink(game.folder / "game/Fallout.ini"));
    EXPECT_EQ(ReadBytes(game.folder / "real/Fallout.ini"), "bFoo=0\n");
#endif
}

TEST(WriteGameConfig, AMissingSourceIsReportedExceptAnUnconfiguredDefaultFile) {
    GameSetUp game = MakeSetUp();
    game.config[1] = "game\\Fallout.ini";
    WriteGameConfig(game.Files(), 1);
    WriteGameConfig(game.Files(), 3);  // no path configured: silent
    game.config[3] = "game\\Fallout_default.ini";
    WriteGameConfig(game.Files(), 3);
    game.config[2] = "";
    // With an empty path the source is missing, so the write stops with QZ08-2 before the Presets
    // folder is created.
    WriteGameConfig(game.Files(), 2, "Presets\\Mine.P2");
    EXPECT_EQ(game.dialogs.shownMessages,
              (std::vector<MessageBox>{kQz08_1, WriteError("Unable to save.\nError code: QZ08-3"),
                                       WriteError("Unable to save.\nError code: QZ08-2")}));
    EXPECT_FALSE(fs::exists(game.folder / "Presets"));
}

TEST(WriteGameConfig, AFailedReplacementLeavesTheDestinationAsItWas) {
    GameSetUp game = MakeSetUp();
    game.PutFile(1, "bFoo=1\n");
    // A folder stands where the destination file should be: replacing it fails with QZ06-1, and
    // the folder stays.
    fs::create_directories(game.folder / "folder.ini");
    WriteGameConfig(game.Files(), 1, "folder.ini");
    EXPECT_TRUE(fs::is_directory(game.folder / "folder.ini"));
    EXPECT_EQ(game.dialogs.shownMessages, (std::vector<MessageBox>{kQz06_1}));
}

TEST(WriteGameConfig, AFolderTheUserMayNotWriteKeepsItsFileExactly) {
#ifdef _WIN32
    GTEST_SKIP() << "POSIX folder permission bits, and giving up root rights in a child process";
#else
    GameSetUp game = MakeSetUp();
    game.Setting("bFoo").onDisk = 1;  // the files hold 1, the player chose 0
    // Fallout_default.ini in a folder of the game's installation that the user may not change.
    const fs::path locked = game.folder / "locked";
    WriteBytes(locked / "Fallout.ini", "bFoo=1\n");
    game.config[1] = "locked\\Fallout.ini";
    // Only tmp is opened to all here; the locked folder is the one the lambda cannot write.
    fs::permissions(game.folder.path(),
                    fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::permissions(game.folder / "tmp", fs::perms::all | fs::perms::sticky_bit);
    // Besides the dialog and the unchanged bytes, the locked folder must hold its one file alone,
    // so no temporary file is left beside it.
    const bool ok = testing::RunWithoutWriteAccess(locked, [&] {
        WriteGameConfig(game.Files(), 1);
        return game.dialogs.shownMessages == std::vector<MessageBox>{kQz06_1} &&
               ReadBytes(locked / "Fallout.ini") == "bFoo=1\n" &&
               std::distance(fs::directory_iterator(locked), fs::directory_iterator()) == 1;
    });
    EXPECT_TRUE(ok);
    struct stat info {};
    // After the restricted run, the file still exists with its bytes.
    ASSERT_EQ(::stat((locked / "Fallout.ini").c_str(), &info), 0);
    EXPECT_EQ(ReadBytes(locked / "Fallout.ini"), "bFoo=1\n");
#endif
}

TEST(WriteGameConfig, WorkFilesRecordBothPasses) {
    GameSetUp game = MakeSetUp();
    game.Setting("bFoo").onDisk = 1;
    game.Setting("fDefaultWorldFOV").current = 90;
    game.PutFile(1, "[Display]\nbFoo=1\n");
    WriteGameConfig(game.Files(), 1);
    // The work folder is derived from the system temporary folder of the setup's environment.
    const fs::path work = platform::PrivateWorkFolder(platform::SystemTempFolder(game.environment));
    // qrz1.txt holds the first pass, which only rewrote bFoo. qrz1.txt.tmp holds the second, which
    // also inserted the field of view, and that second result is what reaches the slot's file.
    EXPECT_EQ(ReadBytes(work / "qrz1.txt"), "[Display]\nbFoo=0\n");
    EXPECT_EQ(ReadBytes(work / "qrz1.txt.tmp"), "[Display]\nfDefaultWorldFOV=90.0\nbFoo=0\n");
    EXPECT_EQ(game.FileBytes(1), ReadBytes(work / "qrz1.txt.tmp"));
}

TEST(WorkFolder, IsPrivateAndWritesThroughNothingPlanted) {
#ifdef _WIN32
    GTEST_SKIP() << "the shared POSIX temporary folder; on Windows it is the user's own";
#else
    GameSetUp game = MakeSetUp();
    game.Setting("bFoo").onDisk = 1;  // the files hold 1, the player chose 0
    game.PutFile(1, "bFoo=1\n");
    // The work folder's expected name: tmp/quorvane- followed by the effective user id.
    const fs::path work = game.folder / ("tmp/quorvane-" + std::to_string(::geteuid()));
    // Someone made the folder open to all and planted a link where a work file goes.
    fs::create_directories(work);
    fs::permissions(work, fs::perms::all);
    WriteBytes(game.folder / "victim.txt", "precious");
    // A link to another file sits where the first work file goes.
    fs::create_symlink(game.folder / "victim.txt", work / "qrz1.txt");

    // The write must still succeed. The link is replaced by a regular file rather than followed,
    // and the folder and the file end up usable by the owner only (0700 and 0600).
    WriteGameConfig(game.Files(), 1);
    EXPECT_TRUE(game.dialogs.shownMessages.empty());
    EXPECT_EQ(ReadBytes(game.folder / "victim.txt"), "precious");
    EXPECT_FALSE(fs::is_symlink(work / "qrz1.txt"));
    EXPECT_EQ(ReadBytes(work / "qrz1.txt"), "bFoo=0\n");
    struct stat info {};
    ASSERT_EQ(::lstat(work.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(::lstat((work / "qrz1.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
#endif
}

// Anyone can plant something under the folder's name in the shared temporary folder; saving
// goes on in a fresh private folder instead of failing every time.
TEST(WorkFolder, ALinkOrAStrangersFolderUnderItsNameIsPassedBy) {
#ifdef _WIN32
    GTEST_SKIP() << "the shared POSIX temporary folder; on Windows it is the user's own";
#else
    struct Row {
        const char* what;
        // False when the case cannot be set up here.
        std::function<bool(const fs::path& work, const fs::path& elsewhere)> plant;
    };
    const Row rows[] = {
        {"a link to a folder",
         [](const fs::path& work, const fs::path& elsewhere) {
             fs::create_directories(elsewhere);
             fs::create_directory_symlink(elsewhere, work);
             return true;
         }},
        {"a file",
         [](const fs::path& work, const fs::path&) {
             WriteBytes(work, "x");
             return true;
         }},
        {"another user's folder",
         [](const fs::path& work, const fs::path&) {
             // Only the superuser can give a folder away.
             fs::create_directories(work);
             // The row is skipped unless it runs as the superuser and chown succeeds.
             return ::geteuid() == 0 && ::chown(work.c_str(), 65534, 65534) == 0;
         }},
    };
    for (const Row& row : rows) {
        GameSetUp game = MakeSetUp();
        game.Setting("bFoo").onDisk = 1;
        game.PutFile(1, "bFoo=1\n");
        const fs::path work = game.folder / ("tmp/quorvane-" + std::to_string(::geteuid()));
        // A row that cannot be set up here is skipped, not failed.
        if (!row.plant(work, game.folder / "elsewhere")) continue;
        // Reading first, so only bFoo differs when the write runs.
        ReadGameConfig(game.Files(), 1);
        game.Setting("bFoo").current = 0;
        WriteGameConfig(game.Files(), 1);
        EXPECT_TRUE(game.dialogs.shownMessages.empty()) << row.what;
        EXPECT_NE(game.FileBytes(1).find("bFoo=0"), std::string::npos) << row.what;
        // Nothing may be written through the planted link or into the planted name.
        EXPECT_FALSE(fs::exists(game.folder / "elsewhere/qrz1.txt")) << row.what;
        EXPECT_FALSE(fs::exists(work / "qrz1.txt")) << row.what;
        // The work file went into a private folder of a name nobody could foresee.
        int privateFolders = 0;
        // An entry of tmp other than the planted name counts only if lstat, which does not follow
        // links, shows a real folder with mode 0700 that holds qrz1.txt; exactly one must.
        for (const auto& entry : fs::directory_iterator(game.folder / "tmp")) {
            struct stat info {};
            if (entry.path() == work || ::lstat(entry.path().c_str(), &info) != 0) continue;
            privateFolders += S_ISDIR(info.st_mode) && (info.st_mode & 0777) == 0700 &&
                              fs::exists(entry.path() / "qrz1.txt");
        }
        EXPECT_EQ(privateFolders, 1) << row.what;
    }
#endif
}

}  // namespace
}  // namespace quorvane::gameconfig
