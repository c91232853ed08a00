// File access for the program: program paths in Windows spelling mapped to native paths,
// existence tests, 8-bit text read line by line, and whole-file replacement that either
// completes or leaves the old file untouched.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::platform {

// Program paths are 8-bit text in the system's code page (the ANSI code page on Windows, as the
// game's INI files and the player's folders are spelled). These convert between that text and
// a filesystem path; on Windows the path is wide, so "C:\Users\Jos\xE9" names the folder "José".
// Letters the code page cannot spell come back as '?'.
std::filesystem::path PathFromProgramText(std::string_view text);
std::string ProgramTextFromPath(const std::filesystem::path& path);

// Opens a file for the C library's stdio. Every file the program reads or writes through stdio
// is opened here: on Windows by its wide-character name (a narrow name would go through the
// ANSI code page and miss a folder spelled outside it) and sharing read, write and delete, so
// that an open file never stops the game or an editor from saving theirs.
enum class OpenMode {
    Read,       // an existing file, for reading
    ReadWrite,  // an existing file, for reading and writing
    Create,     // a new or emptied file, for writing
};
std::FILE* OpenFile(const std::filesystem::path& path, OpenMode mode);

// Maps a program path ("Data\Categories.ini", "C:\Games\...", "/home/ann/...") to a native path.
// Relative paths are taken from workDir. On POSIX backslashes become slashes and, where the path
// does not exist as spelled, each component is looked up without regard to letter case, the way
// Wine and Proton find the game's files. The empty path names nothing and stays empty.
std::filesystem::path NativePath(std::string_view programPath,
                                 const std::filesystem::path& workDir);

// A program path as this system spells what it names on disk: on POSIX the full native path
// with "/" and each component's letter case as found, when something is there; otherwise, and
// on Windows, the path as given.
std::string SpelledOnDisk(std::string_view programPath, const std::filesystem::path& workDir);

// Case-insensitive component lookup of an already native path (POSIX only; elsewhere identity).
std::filesystem::path ResolveLetterCase(const std::filesystem::path& path);

// True when path names a regular file that can be opened for reading; it is closed again at
// once. A folder, a device or a pipe does not count: opening never waits for a pipe's writer.
bool CanOpenForReading(const std::filesystem::path& path);

// What a path holds, seen as one of the game's settings files, which are 8-bit text. Only Text
// may be read line by line or rewritten: a NUL byte means binary data, a UTF-16 or UTF-32
// byte-order mark a wide encoding whose lines would be destroyed by rewriting them as bytes.
enum class SettingsFileKind {
    Text,
    Missing,       // absent, a folder, or cannot be opened for reading
    NotRegular,    // a device, a pipe or a socket
    Binary,        // holds a NUL byte
    WideEncoding,  // starts with a UTF-16 or UTF-32 byte-order mark
};

// Looks at the file without waiting on a pipe and without reading past kSettingsFileScanLimit
// bytes; a regular file larger than that is judged by its first bytes.
inline constexpr std::size_t kSettingsFileScanLimit = 16 * 1024 * 1024;
SettingsFileKind InspectSettingsFile(const std::filesystem::path& path);
// The same judgement on bytes already read: Text, WideEncoding or Binary, by the first
// kSettingsFileScanLimit bytes.
SettingsFileKind KindOfSettingsText(std::string_view bytes);
// The same judgement made on a file's bytes as they are read, given piece by piece in order.
class SettingsTextCheck {
public:
    void Look(std::string_view piece);
    SettingsFileKind kind() const { return kind_; }

private:
    std::size_t seen_ = 0;
    SettingsFileKind kind_ = SettingsFileKind::Text;
};

struct PathInfo {
    enum class Kind { Missing, File, Folder };
    Kind kind = Kind::Missing;
    std::uintmax_t size = 0;  // bytes, for files only

    bool Present() const { return kind != Kind::Missing; }
};

// What lies at path: nothing, a file with its size, or a folder.
PathInfo QueryPath(const std::filesystem::path& path);

// Reads 8-bit text line by line. A line ends at CR, LF or CR LF (and, when asked, at a NUL byte).
// Lines have no length limit; the terminator is not part of the line. A last line without a
// terminator is still a line; an empty file has none.
class LineReader {
public:
    enum class NulEndsLine { No, Yes };

    explicit LineReader(NulEndsLine nul = NulEndsLine::No)
        : nulEndsLine_(nul == NulEndsLine::Yes) {}
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // False when the file cannot be opened for reading (missing, locked, or a folder).
    bool Open(const std::filesystem::path& path);
    // The next line into `line`; false at the end of the file.
    bool Next(std::string& line);
    void Close();

private:
    bool Fill();

    std::FILE* file_ = nullptr;
    bool nulEndsLine_;
    std::vector<char> buffer_;
    std::size_t pos_ = 0;
    std::size_t len_ = 0;
};

// Replaces the content of the file at path: the new content goes into a temporary file in the
// same folder, is flushed to disk and renamed over the target, so a crash or a full disk leaves
// either the old or the new file, never a mix. Temporary files that an interrupted replacement
// of the same file left behind (".name.XXXXXX", the user's own regular files) are removed.
// A symbolic link keeps pointing at the replaced file; an existing file's permissions are kept,
// except that MakeWritable lets the user write the new file (POSIX: owner write added;
// Windows: read-only, hidden and system removed). False on any failure, the old file
// untouched, attributes included. When `modified` is given, the new file carries that
// last-modified time; otherwise the time of writing.
//
// When the folder refuses a temporary file but the file itself may be written (a writable file
// in a read-only folder; on Windows also a file another program holds open without sharing its
// deletion), the file is written in place instead, as nothing else can save it:
// room for the new content is reserved first, so a full disk fails with the file untouched,
// then the content is written whole and flushed in one go. Only a crash during that one write
// can leave a mix.
enum class Attributes { Keep, MakeWritable };
bool ReplaceFileContent(const std::filesystem::path& path, std::string_view content,
                        Attributes attributes = Attributes::Keep,
                        std::optional<std::filesystem::file_time_type> modified = std::nullopt);

// Copies the file at source over target the way ReplaceFileContent replaces it, keeping the
// source's last-modified time as the system's file copy does. False when the source cannot be
// read or the target cannot be replaced; the target is then as it was.
bool CopyFileOver(const std::filesystem::path& source, const std::filesystem::path& target,
                  Attributes attributes = Attributes::Keep);

struct LocalDate {
    int day = 0;
    int month = 0;  // 1 to 12
    int year = 0;
    bool operator==(const LocalDate&) const = default;
};

// The day the file was last modified, in the local time zone; none when it cannot be read.
std::optional<LocalDate> ModifiedLocalDate(const std::filesystem::path& path);

}  // namespace quorvane::platform
