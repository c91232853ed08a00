/*
 * Checks the file layer on real temporary folders. It covers how a backslash path is mapped onto a
 * case-sensitive file system, what the path queries report, how LineReader splits lines across its
 * buffer fills, how ReplaceFileContent writes and cleans up, and how InspectSettingsFile
 * classifies a file. Tests that need POSIX permission bits, symbolic links, named pipes or /dev
 * are skipped on Windows. Pipes and devices are included so that no call opens them and then
 * blocks, or reads from them without end.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <string>
#include <vector>

#include "support/test_folder.h"
#ifndef _WIN32
#include "support/unprivileged.h"
#endif

namespace quorvane::platform {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TestFolder;
using testing::WriteBytes;

// A failed Open is recorded as a test failure without stopping the caller's comparison.
std::vector<std::string> ReadAllLines(const fs::path& path, LineReader::NulEndsLine nul) {
    LineReader reader(nul);
    EXPECT_TRUE(reader.Open(path));
    std::vector<std::string> lines;
    for (std::string line; reader.Next(line);) lines.push_back(line);
    return lines;
}

TEST(NativePath, MapsBackslashesAndFindsComponentsWithoutRegardToCase) {
#ifdef _WIN32
    GTEST_SKIP()
        << "Windows itself finds a path in any letter case; the lookup by component is for POSIX";
#else
    TestFolder folder;
    WriteBytes(folder / "steamapps/common/Fallout New Vegas/Fallout_default.ini", "x");
    WriteBytes(folder / "Data/Categories.ini", "x");

    // Backslashes become separators, and each component takes the spelling it has on disk.
    EXPECT_EQ(NativePath("Data\\Categories.ini", folder.path()), folder / "Data/Categories.ini");
    // Each component is matched regardless of letter case, including one that contains spaces.
    EXPECT_EQ(
        NativePath("steamapps\\common\\fallout new vegas\\fallout_default.ini", folder.path()),
        folder / "steamapps/common/Fallout New Vegas/Fallout_default.ini");
    // An absolute path keeps its root; a missing component keeps its spelling from there on.
    const std::string absolute = (folder / "DATA\\missing\\Categories.ini").string();
    // The base /elsewhere is ignored, DATA resolves to the existing Data folder, and everything
    // from missing onward keeps the spelling it was given.
    EXPECT_EQ(NativePath(absolute, "/elsewhere"), folder / "Data/missing/Categories.ini");
    // An empty input gives an empty path, which counts as not present.
    EXPECT_EQ(NativePath("", folder.path()), fs::path());
    EXPECT_FALSE(QueryPath(NativePath("", folder.path())).Present());
#endif
}

TEST(NativePath, PrefersTheExactSpellingOverOtherCases) {
#ifdef _WIN32
    GTEST_SKIP() << "two names differing only in letter case cannot both exist on Windows";
#else
    TestFolder folder;
    WriteBytes(folder / "a/Fallout.ini", "upper");
    WriteBytes(folder / "a/fallout.ini", "lower");
    EXPECT_EQ(NativePath("a\\fallout.ini", folder.path()), folder / "a/fallout.ini");
    EXPECT_EQ(NativePath("A\\FALLOUT.INI", folder.path()), folder / "a/Fallout.ini");
#endif
}

TEST(FileQueries, OpenForReadingAndPathKinds) {
    TestFolder folder;
    WriteBytes(folder / "file.ini", "12345");
    EXPECT_TRUE(CanOpenForReading(folder / "file.ini"));
    EXPECT_FALSE(CanOpenForReading(folder / "absent.ini"));
    // A folder is present, but it cannot be opened for reading as a file.
    EXPECT_FALSE(CanOpenForReading(folder.path()));

    EXPECT_EQ(QueryPath(folder / "file.ini").kind, PathInfo::Kind::File);
    // size is the length in bytes: five for 12345.
    EXPECT_EQ(QueryPath(folder / "file.ini").size, 5u);
    EXPECT_EQ(QueryPath(folder.path()).kind, PathInfo::Kind::Folder);
    EXPECT_TRUE(QueryPath(folder.path()).Present());
    EXPECT_FALSE(QueryPath(folder / "absent.ini").Present());
}

TEST(LineReader, EndsLinesAtCrLfCrLfAndOptionallyNul) {
    struct Row {
        std::string bytes;
        LineReader::NulEndsLine nul;
        std::vector<std::string> lines;
    };
    using N = LineReader::NulEndsLine;
    // The length 5 is given explicitly, because a plain literal would end the string at the NUL.
    const std::string withNul("a\0b\r\n", 5);
    // CR, LF and CRLF each end one line, while LF followed by CR is two endings with an empty line
    // between them. A last line without an ending is still returned, a final ending adds no empty
    // line, and an empty file gives no lines. With Yes, a NUL also ends a line; with No, it stays
    // inside the line.
    const std::vector<Row> rows = {
        {"", N::No, {}},
        {"\n", N::No, {""}},
        {"one", N::No, {"one"}},
        {"a\rb\nc\r\nd", N::No, {"a", "b", "c", "d"}},
        {"a\r\n\r\nb\r\n", N::No, {"a", "", "b"}},
        {"a\n\rb", N::No, {"a", "", "b"}},
        {withNul, N::Yes, {"a", "b"}},
        {withNul, N::No, {std::string("a\0b", 3)}},
    };
    TestFolder folder;
    for (const Row& row : rows) {
        WriteBytes(folder / "t.txt", row.bytes);
        EXPECT_EQ(ReadAllLines(folder / "t.txt", row.nul), row.lines)
            << ::testing::PrintToString(row.bytes);
    }
}

TEST(LineReader, LongLinesAndCrLfAcrossTheBufferEdge) {
    TestFolder folder;
    // A CR as the last byte of the first buffer fill, its LF the first of the next.
    const std::string first(64 * 1024 - 1, 'x');
    const std::string second(200 * 1024, 'y');
    WriteBytes(folder / "t.txt", first + "\r\n" + second + "\r\nz");
    EXPECT_EQ(ReadAllLines(folder / "t.txt", LineReader::NulEndsLine::No),
              (std::vector<std::string>{first, second, "z"}));
}

TEST(ReplaceFileContent, ReplacesWholeFileKeepingModeAndLinks) {
#ifdef _WIN32
    GTEST_SKIP() << "POSIX permission bits and symbolic links";
#else
    TestFolder folder;
    const auto real = folder / "real.ini";
    WriteBytes(real, "old content that is longer");
    ::chmod(real.c_str(), 0640);
    fs::create_symlink(real, folder / "link.ini");

    // Writing through the link must change its target and leave the link itself a link.
    ASSERT_TRUE(ReplaceFileContent(folder / "link.ini", "new"));
    EXPECT_TRUE(fs::is_symlink(folder / "link.ini"));
    EXPECT_EQ(ReadBytes(real), "new");
    struct stat info {};
    ASSERT_EQ(::stat(real.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);

    // fresh.ini did not exist before. Afterwards the folder must hold only real.ini, link.ini and
    // fresh.ini.
    ASSERT_TRUE(ReplaceFileContent(folder / "fresh.ini", "made"));
    EXPECT_EQ(ReadBytes(folder / "fresh.ini"), "made");
    // No temporary files are left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 3);
#endif
}

TEST(ReplaceFileContent, FailsWithoutTouchingAFolderOrAMissingFolder) {
    TestFolder folder;
    fs::create_directory(folder / "sub.ini");
    EXPECT_FALSE(ReplaceFileContent(folder / "sub.ini", "x"));
    EXPECT_TRUE(fs::is_directory(folder / "sub.ini"));
    // Missing parent folders are not created, so writing there fails.
    EXPECT_FALSE(ReplaceFileContent(folder / "no/such/folder.ini", "x"));
}

TEST(InspectSettingsFile, OnlyRegularEightBitTextIsText) {
    using namespace std::string_literals;
    TestFolder folder;
    fs::create_directory(folder / "folder.ini");
    struct Row {
        std::string bytes;  // written as the file unless path is given
        const char* path;
        SettingsFileKind kind;
    };
    // Text includes a UTF-8 mark, mixed line endings and an empty file. Any NUL makes a file
    // Binary, even one past 200000 bytes. A file that opens with a 16- or 32-bit byte order mark,
    // in either byte order, is WideEncoding. The s suffix keeps the embedded NULs in these
    // literals.
    std::vector<Row> rows = {
        {"[Display]\r\nfGamma=1.0000 ; tuned\nbFull Screen=0", nullptr, SettingsFileKind::Text},
        {"\xEF\xBB\xBF[General]\r\nsLanguage=ENGLISH\r\n", nullptr, SettingsFileKind::Text},
        {"", nullptr, SettingsFileKind::Text},
        {"[Display]\r\nfGamma=1\0\x01\x02"s, nullptr, SettingsFileKind::Binary},
        // A NUL far beyond the first block of the file is found too.
        {std::string(200000, 'a') + '\0', nullptr, SettingsFileKind::Binary},
        {"\xFF\xFE[\0D\0"s, nullptr, SettingsFileKind::WideEncoding},
        {"\xFE\xFF\0[\0D"s, nullptr, SettingsFileKind::WideEncoding},
        {"\xFF\xFE\0\0[\0\0\0"s, nullptr, SettingsFileKind::WideEncoding},
        {"\0\0\xFE\xFF\0\0\0["s, nullptr, SettingsFileKind::WideEncoding},
        {"", "folder.ini", SettingsFileKind::Missing},  // as for every file that cannot be opened
        {"", "absent.ini", SettingsFileKind::Missing},
    };
#ifndef _WIN32  // named pipes in folders and devices under /dev are POSIX
    // A named pipe and /dev/zero are neither regular files nor missing, so they get a kind of
    // their own.
    ASSERT_EQ(::mkfifo((folder / "pipe.ini").c_str(), 0600), 0);
    rows.push_back({"", "pipe.ini", SettingsFileKind::NotRegular});
    rows.push_back({"", "/dev/zero", SettingsFileKind::NotRegular});
#endif
    int n = 0;
    for (const Row& row : rows) {
        // A row with a path uses it, taken relative to the folder unless it is absolute. The other
        // rows each get a fresh numbered file, so no row reads another row's bytes.
        fs::path path =
            row.path ? (fs::path(row.path).is_absolute() ? fs::path(row.path) : folder / row.path)
                     : folder / ("file" + std::to_string(n++) + ".ini");
        if (!row.path) WriteBytes(path, row.bytes);
        EXPECT_EQ(InspectSettingsFile(path), row.kind) << path;
    }
}

TEST(FileQueries, APipeOrADeviceIsNeverOpenedAndNeverWaitedFor) {
#ifdef _WIN32
    GTEST_SKIP() << "named pipes in folders and /dev/zero exist only on POSIX";
#else
    TestFolder folder;
    ASSERT_EQ(::mkfifo((folder / "pipe.ini").c_str(), 0600), 0);
    for (const fs::path& path : {folder / "pipe.ini", fs::path("/dev/zero")}) {
        // Opening a pipe for reading would wait for a writer for ever; reading /dev/zero a line
        // at a time would fill the memory.
        EXPECT_FALSE(CanOpenForReading(path)) << path;
        LineReader reader;
        EXPECT_FALSE(reader.Open(path)) << path;
        // A refused copy must also create nothing at the destination, which is checked after the
        // loop.
        EXPECT_FALSE(CopyFileOver(path, folder / "copy.ini")) << path;
    }
    EXPECT_FALSE(fs::exists(folder / "copy.ini"));
#endif
}

TEST(ReplaceFileContent, RemovesWhatAnInterruptedReplacementLeftAndNothingElse) {
#ifdef _WIN32
    GTEST_SKIP()
        << "the POSIX replacement names its temporary files so; Windows lets the system name them";
#else
    TestFolder folder;
    // Only plain files named with a dot, the target's name, a dot and exactly six characters are
    // removed. Tails of five or seven characters, another file's name, a name without the leading
    // dot, a folder, and a symbolic link all stay.
    WriteBytes(folder / "Fallout.ini", "old");
    WriteBytes(folder / ".Fallout.ini.a1B2c3", std::string(4096, 'x'));  // left by a killed write
    WriteBytes(folder / ".Fallout.ini.zzzzzz", "also left");
    // Not of the pattern, of another file, or not a plain file of the user's: all stay.
    WriteBytes(folder / ".Fallout.ini.a1B2c", "short");
    WriteBytes(folder / ".Fallout.ini.a1B2c3d", "long");
    WriteBytes(folder / ".FalloutPrefs.ini.a1B2c3", "another file's");
    WriteBytes(folder / "Fallout.ini.a1B2c3", "no dot");
    WriteBytes(folder / "elsewhere.txt", "precious");
    // Its name matches the pattern, but as a link it is kept, and elsewhere.txt is read at the end
    // to show its target was not touched.
    fs::create_symlink(folder / "elsewhere.txt", folder / ".Fallout.ini.LiNk00");
    fs::create_directory(folder / ".Fallout.ini.dir000");

    ASSERT_TRUE(ReplaceFileContent(folder / "Fallout.ini", "new"));
    EXPECT_EQ(ReadBytes(folder / "Fallout.ini"), "new");
    EXPECT_FALSE(fs::exists(folder / ".Fallout.ini.a1B2c3"));
    EXPECT_FALSE(fs::exists(folder / ".Fallout.ini.zzzzzz"));
    for (const char* kept :
         {".Fallout.ini.a1B2c", ".Fallout.ini.a1B2c3d", ".FalloutPrefs.ini.a1B2c3",
          "Fallout.ini.a1B2c3", ".Fallout.ini.dir000"}) {
        EXPECT_TRUE(fs::exists(folder / kept)) << kept;
    }
    EXPECT_TRUE(fs::is_symlink(folder / ".Fallout.ini.LiNk00"));
    EXPECT_EQ(ReadBytes(folder / "elsewhere.txt"), "precious");
#endif
}

TEST(ReplaceFileContent, AWritableFileInAFolderTheUserMayNotWriteIsWrittenInPlace) {
#ifdef _WIN32
    GTEST_SKIP() << "POSIX folder permission bits";
#else
    TestFolder folder;
    // Group and others keep only search permission on the test folder, which is enough to reach
    // the files inside.
    fs::permissions(folder.path(),
                    fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    const fs::path locked = folder / "locked";
    WriteBytes(locked / "short.ini", "[Display]\r\nfGamma=1.0000\r\n");
    WriteBytes(locked / "long.ini",
               "[Display]\r\nfGamma=1.0000\r\nbFull Screen=1\r\niSize W=1920\r\n");
    const std::string longer = "[Display]\r\nfGamma=1.2000\r\nbFull Screen=0\r\n";
    const std::string shorter = "[Display]\r\nfGamma=1.2000\r\n";
    const bool ok = testing::RunWithoutWriteAccess(
        locked,
        [&] {
            // One file grows and the other shrinks, so writing in place must both extend a file
            // and cut off its old tail.
            return ReplaceFileContent(locked / "short.ini", longer, Attributes::MakeWritable) &&
                   ReplaceFileContent(locked / "long.ini", shorter, Attributes::MakeWritable) &&
                   ReadBytes(locked / "short.ini") == longer &&
                   ReadBytes(locked / "long.ini") == shorter &&
                   // A new file cannot be made there at all.
                   !ReplaceFileContent(locked / "new.ini", "x");
        },
        testing::FileAccess::Writable);
    EXPECT_TRUE(ok);
    EXPECT_EQ(ReadBytes(locked / "short.ini"), longer);
    EXPECT_EQ(ReadBytes(locked / "long.ini"), shorter);
    // Just the two files remain: the refused new.ini was not created, and no temporary file was
    // left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(locked), fs::directory_iterator()), 2);
#endif
}

}  // namespace
}  // namespace quorvane::platform
