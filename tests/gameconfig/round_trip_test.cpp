// Writing a full-size Fallout.ini back: without edits it stays as it was, time included; with
// edits only the edited settings' lines change (spelled the catalogue's way, without spaces
// around "="), and every line keeps its line break.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "game_setup.h"
#include "gameconfig/read_config.h"
#include "gameconfig/write_config.h"

namespace quorvane::gameconfig {
namespace {

using testing::GameSetUp;
using testing::ReadBytes;

// QUORVANE_FIXTURES is the fixtures folder given to the build; the file must exist there or
// ReadBytes gets nothing to compare.
std::string Fixture() {
    return ReadBytes(std::filesystem::path(QUORVANE_FIXTURES) / "Fallout.ini");
}

// Splits at each separator. Empty lines inside the text are kept, but a final separator yields no
// empty last element. For example, "a\r\nb\r\n" and "a\r\nb" both give {"a", "b"}.
std::vector<std::string> SplitLines(const std::string& text, std::string_view separator) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(separator, start)) != std::string::npos;
         start = end + separator.size()) {
        lines.push_back(text.substr(start, end - start));
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// Adds the separator after every line, the last one included. So Join(SplitLines(x, s), s) equals
// x only when x ends with s; "a\r\nb" comes back as "a\r\nb\r\n".
std::string Join(const std::vector<std::string>& lines, std::string_view separator) {
    std::string text;
    for (const std::string& line : lines) text.append(line).append(separator);
    return text;
}

// Settings a shipped catalogue offers, each of a key the file holds once (or not at all).
GameSetUp FullGame() {
    return GameSetUp({
        {"NAME|Screen",        "CONFIG|iSize W",          "FORMAT|RESOLUTION",
         "NAME|Height",        "CONFIG|iSize H",          "FORMAT|GHOST",
         "NAME|Full screen",   "CONFIG|bFull Screen",     "FORMAT|ONOFF",
         "NAME|V-Sync",        "CONFIG|iPresentInterval", "FORMAT|VALUE",
         "NAME|MSAA",          "CONFIG|iMultiSample",     "FORMAT|VALUE2",
         "NAME|Anisotropy",    "CONFIG|iMaxAnisotropy",   "FORMAT|VALUE",
         "NAME|Gamma",         "CONFIG|fGamma",           "FORMAT|FLOAT",
         "NAME|Field of view", "CONFIG|fDefaultWorldFOV", "FORMAT|VALUE",
         "DEFAULT|75",         "NAME|Arms FOV",           "CONFIG|fDefault1stPersonFOV",
         "FORMAT|FLOAT",       "NAME|Pip-Boy FOV",        "CONFIG|fPipboy1stPersonFOV",
         "FORMAT|FLOAT"},
        {"NAME|Shadows", "CONFIG|bDrawShadows", "FORMAT|ONOFF", "NAME|Shadow map",
         "CONFIG|iShadowMapResolution", "FORMAT|VALUE2", "NAME|Shadow filter",
         "CONFIG|iShadowFilter", "FORMAT|VALUE", "NAME|HDR", "CONFIG|bDoHighDynamicRange",
         "FORMAT|ONOFF", "NAME|Bloom", "CONFIG|bUseBlurShader", "FORMAT|ONOFF", "NAME|Grass fade",
         "CONFIG|fGrassStartFadeDistance", "FORMAT|FLOAT", "DIVIDE|100"},
        {"NAME|Grids", "CONFIG|uGridsToLoad", "FORMAT|VALUE", "NAME|Cell buffer",
         "CONFIG|uExterior Cell Buffer", "FORMAT|VALUE", "NAME|Object fade",
         "CONFIG|fLODFadeOutMultObjects", "FORMAT|FLOAT", "NAME|Distant split",
         "CONFIG|fSplitDistanceMult", "FORMAT|FLOAT"},
        {"NAME|Gore",         "CONFIG|bDisableAllGore", "FORMAT|ONOFF",
         "DEFAULT|0",         "NAME|Threads",           "CONFIG|iNumHWThreads",
         "FORMAT|VALUE",      "NAME|Difficulty",        "CONFIG|iDifficulty",
         "FORMAT|VALUE",      "NAME|Subtitles",         "CONFIG|bGeneralSubtitles",
         "FORMAT|ONOFF",      "NAME|HUD colour",        "CONFIG|uHUDColor",
         "FORMAT|VALUE",      "NAME|Pip-Boy colour",    "CONFIG|uPipboyColor",
         "FORMAT|VALUE",      "NAME|Menu opacity",      "CONFIG|fMenuBackgroundOpacity",
         "FORMAT|FLOAT",      "NAME|Console",           "CONFIG|bAllowConsole",
         "FORMAT|GHOST_ONOFF"},
        {"NAME|Mouse acceleration", "CONFIG|fForegroundMouseMult", "FORMAT|ONOFF", "DEFAULT|1",
         "NAME|Sensitivity", "CONFIG|fMouseSensitivity", "FORMAT|FLOAT", "NAME|Background mouse",
         "CONFIG|bBackground Mouse", "FORMAT|ONOFF", "NAME|Master volume",
         "CONFIG|fDefaultMasterVolume", "FORMAT|FLOAT", "NAME|Audio cache",
         "CONFIG|iAudioCacheSize", "FORMAT|VALUE2", "NAME|Audio debug",
         "CONFIG|bUseAudioDebugInformation", "FORMAT|ONOFF"},
    });
}

TEST(RoundTrip, AFullFileWrittenWithoutEditsKeepsEveryOtherByte) {
    const std::string fixture = Fixture();
    // Guards against an empty or stub fixture, which would let the byte-for-byte checks pass
    // trivially.
    ASSERT_GT(fixture.size(), 15000u);
    // Three settings edited: their lines change, and nothing else.
    struct Edit {
        const char* key;
        float value;
        std::string before, after;
    };
    // Each before line is spelled as the fixture has it, with spaces around "=" or in lower case.
    // Each after line is the writer's spelling, with the catalogue's key and the number formatted
    // as the writer produces it.
    const Edit edits[] = {
        {"fGamma", 1.25f, "fGamma = 1.1000", "fGamma=1.2500"},
        {"iPresentInterval", 1, "ipresentinterval=0", "iPresentInterval=1"},
        {"fPipboy1stPersonFOV", 55, "fPipboy1stPersonFOV=47.0", "fPipboy1stPersonFOV=55.00"},
    };
    // Expected output is the fixture's lines with only the three edited lines replaced. The ASSERT
    // stops the test at once if the fixture no longer holds a line exactly as typed here.
    std::vector<std::string> expected = SplitLines(fixture, "\r\n");
    for (const Edit& edit : edits) {
        // Takes the first match, which is the only one, since the catalogue's keys appear once in
        // the fixture.
        auto it = std::find(expected.begin(), expected.end(), edit.before);
        ASSERT_NE(it, expected.end()) << edit.before;
        *it = edit.after;
    }

    // Runs once with CR LF and once with LF alone, so keeping each line's own break is checked for
    // both kinds of file.
    for (std::string_view ending : {"\r\n", "\n"}) {
        GameSetUp game = FullGame();
        // Re-joined with the chosen ending, the file always ends with a break after its last line,
        // as Join adds one.
        const std::string original = Join(SplitLines(fixture, "\r\n"), ending);
        game.PutFile(1, original);
        const auto file = game.folder / game.config[1];
        // Whole seconds: file systems keep times more coarsely than the clock (NTFS in 100 ns).
        const auto longAgo = std::chrono::floor<std::chrono::seconds>(
            std::filesystem::file_time_type::clock::now() - std::chrono::hours(48));
        // The time is set 48 hours back so that the later check can only pass if the unedited
        // write never opened the file for writing.
        std::filesystem::last_write_time(file, longAgo);
        // The read gives every setting the file's value, so the write that follows has nothing to
        // change.
        ReadGameConfig(game.Files(), 1);
        WriteGameConfig(game.Files(), 1);
        EXPECT_EQ(game.FileBytes(1), original);
        EXPECT_EQ(std::filesystem::last_write_time(file), longAgo);  // not even opened to write

        // Only current changes; saved keeps the value read, and the writer rewrites just these
        // three lines.
        for (const Edit& edit : edits) game.Setting(edit.key).current = edit.value;
        WriteGameConfig(game.Files(), 1);
        EXPECT_TRUE(game.dialogs.shownMessages.empty());
        // Split on the same ending as the input; a line written with a different break would show
        // as a mismatched or merged line.
        const std::vector<std::string> written = SplitLines(game.FileBytes(1), ending);
        // Stops before indexing if the line count differs, because the loop below reads both
        // vectors by the same index.
        ASSERT_EQ(written.size(), expected.size());
        for (std::size_t i = 0; i < written.size(); ++i)
            EXPECT_EQ(written[i], expected[i]) << "line " << i + 1;
        // Compares the whole file as well, which also checks the final break that SplitLines
        // drops.
        EXPECT_EQ(game.FileBytes(1), Join(expected, ending));
    }
}

}  // namespace
}  // namespace quorvane::gameconfig
