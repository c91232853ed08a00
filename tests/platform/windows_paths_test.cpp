// The paths a Windows player has: a user folder with letters outside ASCII, drive letters,
// program paths in the system code page, and game files that another program holds open.
// Where a case means something on POSIX too it runs there as well.
#include <gtest/gtest.h>

#include <string>

#include "platform/file_bytes.h"
#include "platform/files.h"
#include "platform/prefs_file.h"
#include "support/test_folder.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace quorvane::platform {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TestFolder;
using testing::WriteBytes;

// Every kind of access the program makes, through a folder named like "C:\Users\José".
TEST(WindowsPaths, AFolderWithALetterOutsideAsciiServesEveryAccess) {
    TestFolder folder;
    const fs::path home = folder.path() / fs::path(u8"Jos\u00e9");
    const fs::path ini = home / "Fallout.ini";
    WriteBytes(ini, "[Display]\r\nfGamma=1.0000\r\n");
    // The program holds the folder as 8-bit text in the system's code page and finds it again.
    const std::string text = ProgramTextFromPath(home);
    ASSERT_EQ(PathFromProgramText(text), home);
    const fs::path native = NativePath(text + "\\Fallout.ini", "unused");
    ASSERT_EQ(native, ini);

    EXPECT_TRUE(CanOpenForReading(native));
    EXPECT_EQ(InspectSettingsFile(native), SettingsFileKind::Text);
    EXPECT_EQ(QueryPath(native).kind, PathInfo::Kind::File);
    EXPECT_TRUE(ModifiedLocalDate(native).has_value());
    LineReader reader;
    ASSERT_TRUE(reader.Open(native));
    std::string line;
    EXPECT_TRUE(reader.Next(line) && line == "[Display]");
    reader.Close();
    EXPECT_EQ(ReadFileBytes(native), "[Display]\r\nfGamma=1.0000\r\n");

    ASSERT_TRUE(ReplaceFileContent(native, "[Display]\r\nfGamma=1.2000\r\n"));
    EXPECT_EQ(ReadBytes(ini), "[Display]\r\nfGamma=1.2000\r\n");
    ASSERT_TRUE(CopyFileOver(native, home / "Fallout.ini.P1"));
    EXPECT_EQ(ReadBytes(home / "Fallout.ini.P1"), "[Display]\r\nfGamma=1.2000\r\n");

    {
        PrefsFile prefs;
        ASSERT_TRUE(prefs.Create(home / "prefs.ini"));
        prefs.SelectGroup("Files");
        prefs.WriteString("Folder", text);
    }
    PrefsFile prefs;
    ASSERT_TRUE(prefs.Open(home / "prefs.ini"));
    prefs.SelectGroup("Files");
    EXPECT_EQ(prefs.ReadString("Folder", ""), text);  // the player's folder, byte for byte
}

// A file that the game or an editor has open is still replaced whole, or left as it was.
TEST(WindowsPaths, AFileHeldOpenIsReplacedWholeOrLeftAsItWas) {
    TestFolder folder;
    const fs::path ini = folder / "Fallout.ini";
    WriteBytes(ini, "bFull Screen=1\r\n");
    {
        // The program's own reader shares the file: it never stops a replacement.
        std::FILE* held = OpenFile(ini, OpenMode::Read);
        ASSERT_NE(held, nullptr);
        EXPECT_TRUE(ReplaceFileContent(ini, "bFull Screen=0\r\n"));
        std::fclose(held);
        EXPECT_EQ(ReadBytes(ini), "bFull Screen=0\r\n");
    }
#ifdef _WIN32
    struct Holder {
        const char* what;
        DWORD share;
    };
    const Holder holders[] = {
        {"an editor sharing read, write and delete",
         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE},
        {"the game sharing read and write", FILE_SHARE_READ | FILE_SHARE_WRITE},
        {"a program sharing nothing", 0},
    };
    for (const Holder& holder : holders) {
        WriteBytes(ini, "bFull Screen=1\r\n");
        HANDLE handle = CreateFileW(ini.c_str(), GENERIC_READ, holder.share, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(handle, INVALID_HANDLE_VALUE) << holder.what;
        const bool replaced = ReplaceFileContent(ini, "bFull Screen=0\r\n");
        CloseHandle(handle);
        EXPECT_EQ(ReadBytes(ini), replaced ? "bFull Screen=0\r\n" : "bFull Screen=1\r\n")
            << holder.what;
        if (holder.share & FILE_SHARE_DELETE) {
            EXPECT_TRUE(replaced) << holder.what;
        }
        // No temporary file stays behind either way.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1)
            << holder.what;
    }
#endif
}

#ifdef _WIN32
TEST(WindowsPaths, DriveLetterPathsAreTakenAsTheyAre) {
    TestFolder folder;
    WriteBytes(folder / "Fallout.ini", "x");
    const std::string full = ProgramTextFromPath(folder.path());  // "C:\users\...\folder"
    ASSERT_TRUE(full.size() > 3 && full[1] == ':' && full[2] == '\\') << full;
    std::string lowerDrive = full;
    lowerDrive[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(full[0])));
    const fs::path elsewhere = "D:\\Elsewhere";
    for (const std::string& spelled : {full + "\\Fallout.ini", lowerDrive + "\\FALLOUT.INI",
                                       full + "/Fallout.ini", full + "\\.\\Fallout.ini"}) {
        const fs::path native = NativePath(spelled, elsewhere);
        EXPECT_TRUE(native.is_absolute()) << spelled;
        EXPECT_TRUE(CanOpenForReading(native)) << spelled;
    }
    // A path from the root of the working folder's drive, and one relative to it.
    EXPECT_EQ(NativePath("\\Games\\Fallout.ini", elsewhere), fs::path("D:\\Games\\Fallout.ini"));
    EXPECT_EQ(NativePath("Data\\Categories.ini", elsewhere),
              fs::path("D:\\Elsewhere\\Data\\Categories.ini"));
    EXPECT_EQ(SpelledOnDisk(full + "\\Fallout.ini", elsewhere), full + "\\Fallout.ini");
}

// Program paths are in the system's ANSI code page, as the game's own files spell them.
TEST(WindowsPaths, ProgramTextIsInTheSystemCodePage) {
    const UINT codePage = GetACP();
    if (codePage != 1252)
        GTEST_SKIP() << "the cases are spelled for code page 1252, not " << codePage;
    EXPECT_EQ(ProgramTextFromPath(fs::path(L"C:\\Users\\Jos\u00e9")), "C:\\Users\\Jos\xE9");
    EXPECT_EQ(PathFromProgramText("C:\\Users\\Jos\xE9"), fs::path(L"C:\\Users\\Jos\u00e9"));
    EXPECT_EQ(PathFromProgramText("C:\\M\x80nner"),
              fs::path(L"C:\\M\u20acnner"));  // 0x80 is the euro
    // A letter the code page cannot spell becomes '?': such a path names no file, and opening
    // it fails quietly rather than reaching another one.
    TestFolder folder;
    const fs::path cyrillic = folder.path() / fs::path(L"\u0416");
    WriteBytes(cyrillic / "Fallout.ini", "x");
    const std::string text = ProgramTextFromPath(cyrillic / "Fallout.ini");
    EXPECT_NE(text.find('?'), std::string::npos) << text;
    EXPECT_FALSE(CanOpenForReading(NativePath(text, folder.path())));
}

// A read-only game file is replaced only when the player asked to make it writable.
TEST(WindowsPaths, AReadOnlyFileIsReplacedOnlyWhenMadeWritable) {
    TestFolder folder;
    const fs::path ini = folder / "Fallout.ini";
    WriteBytes(ini, "old");
    ASSERT_TRUE(SetFileAttributesW(ini.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(ReplaceFileContent(ini, "new", Attributes::Keep));
    EXPECT_EQ(ReadBytes(ini), "old");
    EXPECT_EQ(GetFileAttributesW(ini.c_str()) & FILE_ATTRIBUTE_READONLY,
              DWORD{FILE_ATTRIBUTE_READONLY});
    EXPECT_TRUE(ReplaceFileContent(ini, "new", Attributes::MakeWritable));
    EXPECT_EQ(ReadBytes(ini), "new");
    EXPECT_EQ(GetFileAttributesW(ini.c_str()) & FILE_ATTRIBUTE_READONLY, DWORD{0});
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}
#endif

}  // namespace
}  // namespace quorvane::platform
