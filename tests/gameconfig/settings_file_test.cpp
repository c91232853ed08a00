// What reading and Apply do with a game file that is not a regular 8-bit text file, with a
// folder the user may not write, and with a work folder whose name someone else took.
#include "gameconfig/settings_file.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <string>
#include <vector>

#include "game_setup.h"
#include "gameconfig/messages.h"
#include "gameconfig/read_config.h"
#include "gameconfig/write_config.h"
#ifndef _WIN32
#include "support/unprivileged.h"
#endif

namespace quorvane::gameconfig {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using platform::MessageBox;
using platform::SettingsFileKind;
using testing::GameSetUp;
using testing::ReadBytes;
using testing::WriteBytes;

GameSetUp MakeSetUp() {
    return GameSetUp({{"NAME|Full screen", "CONFIG|bFull Screen", "FORMAT|ONOFF", "DEFAULT|1",
                       "NAME|Gamma", "CONFIG|fGamma", "FORMAT|FLOAT", "DEFAULT|1"}});
}

// A Fallout.ini that must be left alone: its bytes (none for a pipe or a device), how it is
// made, and what it is.
struct Unsafe {
    const char* what;
    std::string bytes;
    SettingsFileKind kind;
};

const std::vector<Unsafe>& UnsafeFiles() {
    static const std::vector<Unsafe> files = {
        {"a binary file", "MZ\x90\0\x03\0\0\0bFull Screen=0\r\n"s, SettingsFileKind::Binary},
        {"UTF-16 text",
         "\xFF\xFE[\0D\0i\0s\0p\0l\0a\0y\0]\0\r\0\n\0f\0G\0a\0m\0m\0a\0=\0\x32\0\r\0\n\0"s,
         SettingsFileKind::WideEncoding},
#ifndef _WIN32  // named pipes in folders and devices under /dev are POSIX
        {"a pipe", "", SettingsFileKind::NotRegular},
        {"a device", "", SettingsFileKind::NotRegular},
#endif
    };
    return files;
}

// Makes the unsafe file the configured Fallout.ini; returns its path as configured.
std::string PutUnsafe(GameSetUp& game, const Unsafe& file) {
    if (file.kind != SettingsFileKind::NotRegular) {
        game.PutFile(1, file.bytes);
    } else if (std::string(file.what) == "a pipe") {
#ifndef _WIN32
        fs::create_directories(game.folder / "game");
        EXPECT_EQ(::mkfifo((game.folder / "game/slot1.ini").c_str(), 0600), 0);
        game.config[1] = "game/slot1.ini";
#endif
    } else {
        game.config[1] = "/dev/zero";
    }
    return game.config[1];
}

TEST(SettingsFile, ReadInPiecesGivesTheLinesOfTheWholeFile) {
    // The pieces are 64 KB: these lines end, break and run on where they end.
    const std::string piece(64 * 1024, 'x');
    const std::string files[] = {
        "",
        "a",
        "a\r",
        "\xEF\xBB\xBF"
        "bFull Screen=1\r\n[Display]\nfGamma=1 ; mine\r\r\n\nlast",
        piece.substr(1) + "\r\nfGamma=1",  // a CR LF split between two pieces
        piece.substr(1) + "\rfGamma=1\n",  // a CR alone at a piece's end
        piece.substr(2) + "\r\nfGamma=1",  // a CR LF ending a piece
        piece + piece + piece + "y\r\nz",  // a line longer than several pieces
        "\xEF\xBB\xBF" + piece + "\nz\n",  // the mark before a line longer than a piece
        "\xEF\xBB",                        // the start of a mark, nothing more
        "\xC0\xFF=\x81\r\n",               // bytes that are no UTF-8
    };
    for (const std::string& bytes : files) {
        GameSetUp game = MakeSetUp();
        game.PutFile(1, bytes);
        const fs::path path = game.folder / game.config[1];
        std::vector<std::string> whole, inPieces;
        ForEachLine(WithoutByteOrderMark(*ReadSettingsFile(path)),
                    [&](const TextLine& line) { whole.emplace_back(line.text); });
        EXPECT_TRUE(ForEachLineOfSettingsFile(
            path, [&](std::string_view line) { inPieces.emplace_back(line); }));
        // Compared whole, as some lines are too long to print.
        EXPECT_TRUE(inPieces == whole)
            << ::testing::PrintToString(bytes.substr(0, 20)) << ", " << bytes.size() << " bytes";
    }
}

TEST(SettingsFile, ReadInPiecesRefusesWhatIsNotATextFile) {
    const std::string piece(64 * 1024, 'x');
    const std::string files[] = {piece + "\n\0"s, "\0"s, "\xFF\xFEx\0"s};
    for (const std::string& bytes : files) {
        GameSetUp game = MakeSetUp();
        game.PutFile(1, bytes);
        EXPECT_FALSE(ReadSettingsFile(game.folder / game.config[1]));
        EXPECT_FALSE(
            ForEachLineOfSettingsFile(game.folder / game.config[1], [](std::string_view) {}))
            << bytes.size() << " bytes";
    }
    GameSetUp game = MakeSetUp();
    for (const fs::path& path : {game.folder / "gone.ini", game.folder.path(), fs::path()})
        EXPECT_FALSE(ForEachLineOfSettingsFile(path, [](std::string_view) {})) << path;
}

TEST(UnsafeGameFile, IsNotReadLineByLine) {
    for (const Unsafe& file : UnsafeFiles()) {
        GameSetUp game = MakeSetUp();
        PutUnsafe(game, file);
        game.PutFile(2, "[Display]\r\nfGamma=1.3000\r\n");
        ReadGameConfigSet(game.Files());
        // Read as Fallout.ini cannot be: the warning of an unreadable one; FalloutPrefs.ini's
        // value stands.
        ASSERT_EQ(game.dialogs.shownMessages.size(), 1u) << file.what;
        EXPECT_EQ(game.dialogs.shownMessages[0], ConfigUnreadableMessage(1)) << file.what;
        EXPECT_EQ(game.Setting("bFull Screen").current, 1) << file.what;
        EXPECT_EQ(game.Setting("fGamma").current, 1.3f) << file.what;
    }
}

TEST(UnsafeGameFile, ApplyLeavesItAsItIsAndSaysSo) {
    for (const Unsafe& file : UnsafeFiles()) {
        GameSetUp game = MakeSetUp();
        const std::string shown = PutUnsafe(game, file);
        game.Setting("bFull Screen").current = 0;
        WriteGameConfig(game.Files(), 1);
        ASSERT_EQ(game.dialogs.shownMessages.size(), 1u) << file.what;
        const MessageBox& message = game.dialogs.shownMessages[0];
        EXPECT_EQ(message, FileLeftAsItIsMessage(SettingsFileProblem(shown, file.kind)))
            << file.what;
        EXPECT_NE(message.text.find(shown), std::string::npos) << message.text;
        if (file.kind != SettingsFileKind::NotRegular) {
            EXPECT_EQ(game.FileBytes(1), file.bytes) << file.what;
        }
        EXPECT_EQ(
            std::distance(fs::directory_iterator(game.folder / "tmp"), fs::directory_iterator()), 0)
            << "nothing was written, not even a work file: " << file.what;
    }
}

TEST(WriteGameConfig, AWritableFileInAFolderTheUserMayNotWriteIsSaved) {
#ifdef _WIN32
    GTEST_SKIP() << "POSIX folder permission bits, and giving up root rights in a child process";
#else
    GameSetUp game = MakeSetUp();
    const fs::path locked = game.folder / "locked";
    WriteBytes(locked / "Fallout.ini", "[Display]\r\nbFull Screen=1\r\n");
    game.config[1] = "locked\\Fallout.ini";
    ReadGameConfig(game.Files(), 1);
    game.Setting("bFull Screen").current = 0;
    // The work folder must stay usable for the unprivileged user.
    fs::permissions(game.folder.path(),
                    fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::permissions(game.folder / "tmp", fs::perms::all | fs::perms::sticky_bit);
    const bool ok = testing::RunWithoutWriteAccess(
        locked,
        [&] {
            WriteGameConfig(game.Files(), 1);
            return game.dialogs.shownMessages.empty() &&
                   ReadBytes(locked / "Fallout.ini") == "[Display]\r\nbFull Screen=0\r\n";
        },
        testing::FileAccess::Writable);
    EXPECT_TRUE(ok);
    EXPECT_EQ(ReadBytes(locked / "Fallout.ini"), "[Display]\r\nbFull Screen=0\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(locked), fs::directory_iterator()), 1);
#endif
}

}  // namespace
}  // namespace quorvane::gameconfig
