#include "platform/files.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <system_error>

#include "platform/file_bytes.h"
#include "platform/text.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace quorvane::platform {

#ifdef _WIN32
fs::path PathFromProgramText(std::string_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), length);
    return fs::path(std::move(wide));
}

std::string ProgramTextFromPath(const fs::path& path) {
    const std::wstring& wide = path.native();
    if (wide.empty()) return {};
    const int size = static_cast<int>(wide.size());
    const int length =
        WideCharToMultiByte(CP_ACP, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), size, text.data(), length, nullptr, nullptr);
    return text;
}

std::FILE* OpenFile(const fs::path& path, OpenMode mode) {
    const DWORD access = mode == OpenMode::Read        ? GENERIC_READ
                         : mode == OpenMode::ReadWrite ? GENERIC_READ | GENERIC_WRITE
                                                       : GENERIC_WRITE;
    const DWORD disposition = mode == OpenMode::Create ? CREATE_ALWAYS : OPEN_EXISTING;
    HANDLE handle =
        CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    const int flags = mode == OpenMode::Read        ? _O_RDONLY
                      : mode == OpenMode::ReadWrite ? _O_RDWR
                                                    : _O_WRONLY;
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), flags | _O_BINARY);
    if (fd < 0) {
        CloseHandle(handle);
        return nullptr;
    }
    std::FILE* file = _fdopen(fd, mode == OpenMode::Read        ? "rb"
                                  : mode == OpenMode::ReadWrite ? "r+b"
                                                                : "wb");
    if (!file) _close(fd);  // closes the handle too
    return file;
}
#else
fs::path PathFromProgramText(std::string_view text) { return fs::path(std::string(text)); }

std::string ProgramTextFromPath(const fs::path& path) { return path.string(); }

std::FILE* OpenFile(const fs::path& path, OpenMode mode) {
    const char* modes[] = {"rbe", "r+be", "wbe"};  // e: not inherited by programs we start
    return std::fopen(path.c_str(), modes[static_cast<int>(mode)]);
}
#endif

namespace {

#ifndef _WIN32
bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

// The entry of `folder` whose name equals `name` without regard to letter case; the first in
// name order when several do, so the answer does not depend on the folder's entry order.
std::string FindEntryIgnoringCase(const fs::path& folder, const std::string& name) {
    std::string best;
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec);
    for (fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (EqualsIgnoringCase(entry, name) && (best.empty() || entry < best)) best = entry;
    }
    return best;
}
#endif

}  // namespace

fs::path ResolveLetterCase(const fs::path& path) {
#ifdef _WIN32
    return path;
#else
    if (Exists(path)) return path;
    fs::path resolved = path.root_path();
    bool lost = false;  // once a component is missing, the rest is kept as spelled
    for (const fs::path& part : path.relative_path()) {
        const std::string name = part.string();
        if (lost || name.empty() || name == "." || name == ".." || Exists(resolved / part)) {
            resolved /= part;
            continue;
        }
        std::string match = FindEntryIgnoringCase(resolved, name);
        if (match.empty()) {
            lost = true;
            resolved /= part;
        } else {
            resolved /= match;
        }
    }
    return resolved;
#endif
}

fs::path NativePath(std::string_view programPath, const fs::path& workDir) {
    if (programPath.empty()) return {};  // names nothing, not the working folder
#ifdef _WIN32
    fs::path path = PathFromProgramText(programPath);
    return path.is_absolute() || path.has_root_name() ? path : workDir / path;
#else
    std::string spelled(programPath);
    std::replace(spelled.begin(), spelled.end(), '\\', '/');
    fs::path path{spelled};
    if (path.is_relative()) path = workDir / path;
    return ResolveLetterCase(path);
#endif
}

std::string SpelledOnDisk(std::string_view programPath, const fs::path& workDir) {
#ifndef _WIN32
    const fs::path native = NativePath(programPath, workDir);
    if (!native.empty() && QueryPath(native).Present()) return ProgramTextFromPath(native);
#else
    (void)workDir;
#endif
    return std::string(programPath);
}

namespace {

#ifndef _WIN32
// Opens a regular file for reading; -1 for anything else. O_NONBLOCK keeps the open from
// waiting for a pipe's writer; a regular file then goes back to ordinary blocking reads.
int OpenRegularForReading(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat info {};
    const int flags = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || flags < 0 ||
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::FILE* OpenForReading(const fs::path& path) {
    const int fd = OpenRegularForReading(path);
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file) ::close(fd);
    return file;
}
#else
std::FILE* OpenForReading(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return nullptr;
    return OpenFile(path, OpenMode::Read);
}
#endif

bool HasWideByteOrderMark(std::string_view head) {
    using namespace std::string_view_literals;
    // UTF-32 LE starts like UTF-16 LE, so either way it is wide.
    return head.starts_with("\xFF\xFE"sv) || head.starts_with("\xFE\xFF"sv) ||
           head.starts_with("\x00\x00\xFE\xFF"sv);
}

}  // namespace

bool CanOpenForReading(const fs::path& path) {
    std::FILE* file = OpenForReading(path);
    if (!file) return false;
    std::fclose(file);
    return true;
}

SettingsFileKind InspectSettingsFile(const fs::path& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::exists(status) || fs::is_directory(status)) return SettingsFileKind::Missing;
    if (!fs::is_regular_file(status)) return SettingsFileKind::NotRegular;
    // The kind is decided on what was opened, not on the name looked up a moment before.
    std::FILE* file = OpenForReading(path);
    if (!file) {
        return fs::is_regular_file(fs::status(path, ec)) ? SettingsFileKind::Missing
                                                         : SettingsFileKind::NotRegular;
    }
    std::vector<char> buffer(64 * 1024);
    SettingsFileKind kind = SettingsFileKind::Text;
    bool first = true;
    for (std::size_t total = 0; total < kSettingsFileScanLimit && kind == SettingsFileKind::Text;) {
        const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), file);
        if (got == 0) break;
        const std::string_view chunk(buffer.data(), got);
        if (first && HasWideByteOrderMark(chunk)) {
            kind = SettingsFileKind::WideEncoding;
        } else if (chunk.find('\0') != std::string_view::npos) {
            kind = SettingsFileKind::Binary;
        }
        first = false;
        total += got;
    }
    std::fclose(file);
    return kind;
}

void SettingsTextCheck::Look(std::string_view piece) {
    if (kind_ != SettingsFileKind::Text || seen_ >= kSettingsFileScanLimit) return;
    piece = piece.substr(0, std::min(piece.size(), kSettingsFileScanLimit - seen_));
    if (seen_ == 0 && HasWideByteOrderMark(piece)) {
        kind_ = SettingsFileKind::WideEncoding;
    } else if (piece.find('\0') != std::string_view::npos) {
        kind_ = SettingsFileKind::Binary;
    }
    seen_ += piece.size();
}

SettingsFileKind KindOfSettingsText(std::string_view bytes) {
    SettingsTextCheck check;
    check.Look(bytes);
    return check.kind();
}

PathInfo QueryPath(const fs::path& path) {
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    if (ec || !fs::exists(status)) return {};
    if (fs::is_directory(status)) return {PathInfo::Kind::Folder, 0};
    std::uintmax_t size = fs::file_size(path, ec);
    return {PathInfo::Kind::File, ec ? 0 : size};
}

LineReader::~LineReader() { Close(); }

bool LineReader::Open(const fs::path& path) {
    Close();
    file_ = OpenForReading(path);
    if (!file_) return false;
    buffer_.resize(64 * 1024);
    pos_ = len_ = 0;
    return true;
}

void LineReader::Close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    pos_ = len_ = 0;
}

bool LineReader::Fill() {
    if (!file_) return false;
    len_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
    pos_ = 0;
    return len_ > 0;
}

bool LineReader::Next(std::string& line) {
    line.clear();
    bool gotAny = false;
    for (;;) {
        if (pos_ == len_ && !Fill()) return gotAny;
        gotAny = true;
        const char* begin = buffer_.data() + pos_;
        const char* end = buffer_.data() + len_;
        const char* stop = std::find_if(begin, end, [this](char c) {
            return c == '\n' || c == '\r' || (nulEndsLine_ && c == '\0');
        });
        line.append(begin, stop);
        if (stop == end) {
            pos_ = len_;
            continue;
        }
        pos_ = static_cast<std::size_t>(stop - buffer_.data()) + 1;
        if (*stop == '\r') {
            if (pos_ == len_) Fill();
            if (pos_ < len_ && buffer_[pos_] == '\n') ++pos_;
        }
        return true;
    }
}

namespace {

// Gives a finished temporary file the time it is to carry once it replaces its target.
bool KeepModifiedTime(const fs::path& temp, std::optional<fs::file_time_type> modified) {
    if (!modified) return true;
    std::error_code ec;
    fs::last_write_time(temp, *modified, ec);
    return !ec;
}

}  // namespace

std::optional<std::string> ReadFileBytes(const fs::path& path) {
    std::FILE* file = path.empty() ? nullptr : OpenForReading(path);
    if (!file) return std::nullopt;
    // Read straight into a string sized for the file (one byte more, to see the end without
    // growing it); a file that grows meanwhile grows the string.
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    std::string content(ec ? std::size_t{64 * 1024} : static_cast<std::size_t>(size) + 1, '\0');
    std::size_t used = 0;
    std::size_t got = 0;
    while ((got = std::fread(content.data() + used, 1, content.size() - used, file)) > 0) {
        used += got;
        if (used == content.size()) content.resize(2 * content.size());
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return std::nullopt;
    content.resize(used);
    return content;
}

FileReader::FileReader(const fs::path& path)
    : file_(path.empty() ? nullptr : OpenForReading(path)) {}

FileReader::~FileReader() {
    if (file_) std::fclose(file_);
}

std::size_t FileReader::Read(char* into, std::size_t size) {
    return file_ ? std::fread(into, 1, size, file_) : 0;
}

bool FileReader::Failed() const { return !file_ || std::ferror(file_) != 0; }

bool CopyFileOver(const fs::path& source, const fs::path& target, Attributes attributes) {
    std::error_code ec;
    const fs::file_time_type modified = fs::last_write_time(source, ec);
    if (ec) return false;
    const std::optional<std::string> content = ReadFileBytes(source);
    return content && ReplaceFileContent(target, *content, attributes, modified);
}

std::optional<LocalDate> ModifiedLocalDate(const fs::path& path) {
    std::error_code ec;
    const fs::file_time_type modified = fs::last_write_time(path, ec);
    if (ec) return std::nullopt;
    const std::time_t time = std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(
            std::chrono::file_clock::to_sys(modified)));
    std::tm local{};
#ifdef _WIN32
    if (localtime_s(&local, &time) != 0) return std::nullopt;
#else
    if (!localtime_r(&time, &local)) return std::nullopt;
#endif
    return LocalDate{local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

#ifndef _WIN32
namespace {

bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

mode_t NewFileMode() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The name of a temporary file that replacing `target` makes: "." + its name + ".XXXXXX".
std::string TempNamePrefix(const fs::path& target) {
    return "." + target.filename().string() + ".";
}

bool IsTempNameOf(const std::string& name, const std::string& prefix) {
    constexpr std::size_t kUnique = 6;  // the XXXXXX that mkstemp fills with letters and digits
    if (name.size() != prefix.size() + kUnique || !name.starts_with(prefix)) return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// Removes what an interrupted replacement of `target` left in its folder: only names of the
// program's own pattern, only regular files (never a link) that belong to the user.
void RemoveLeftTempFiles(const fs::path& folder, const fs::path& target) {
    const std::string prefix = TempNamePrefix(target);
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path entry = it->path();
        if (!IsTempNameOf(entry.filename().string(), prefix)) continue;
        struct stat info {};
        if (::lstat(entry.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            info.st_uid == ::geteuid()) {
            ::unlink(entry.c_str());
        }
    }
}

// The folder refuses new files (the user may not write into it), though the file itself may
// still be writable.
bool FolderRefusesNewFiles(int error) { return error == EACCES || error == EPERM; }

// Writes the whole content over the existing file `target` without a temporary file; only a
// file the user may write (a read-only file stays refused, as the folder leaves no other way).
// Room is reserved first, so that a full disk fails before any byte changes; then the content
// goes in one pass, the rest of a longer old file is cut off and everything is flushed.
bool WriteInPlace(const fs::path& target, const struct stat& old, std::string_view content,
                  std::optional<fs::file_time_type> modified) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat now {};
    // Still the very file that was looked at, and still a regular one.
    bool ok = ::fstat(fd, &now) == 0 && S_ISREG(now.st_mode) && now.st_ino == old.st_ino &&
              now.st_dev == old.st_dev;
    if (ok && !content.empty()) {
        const int reserved = ::posix_fallocate(fd, 0, static_cast<off_t>(content.size()));
        ok = reserved == 0 || reserved == EOPNOTSUPP || reserved == EINVAL;
    }
    ok = ok && WriteAll(fd, content) && ::ftruncate(fd, static_cast<off_t>(content.size())) == 0 &&
         ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    return ok && KeepModifiedTime(target, modified);
}

}  // namespace

bool ReplaceFileContent(const fs::path& path, std::string_view content, Attributes attributes,
                        std::optional<fs::file_time_type> modified) {
    std::error_code ec;
    fs::path target = path;
    if (fs::is_symlink(fs::symlink_status(path, ec))) {
        target = fs::weakly_canonical(path, ec);
        if (ec) return false;
    }
    fs::path folder = target.parent_path();
    if (folder.empty()) folder = ".";

    struct stat old {};
    const bool existed = ::stat(target.c_str(), &old) == 0;
    if (existed && !S_ISREG(old.st_mode)) return false;
    RemoveLeftTempFiles(folder, target);

    std::string temp = (folder / (TempNamePrefix(target) + "XXXXXX")).string();
    int fd = ::mkstemp(temp.data());  // O_CREAT | O_EXCL: never follows a planted link
    if (fd < 0) {
        return existed && FolderRefusesNewFiles(errno) &&
               WriteInPlace(target, old, content, modified);
    }
    mode_t mode = existed ? (old.st_mode & 07777) : NewFileMode();
    if (attributes == Attributes::MakeWritable) mode |= S_IWUSR;
    bool ok = ::fchmod(fd, mode) == 0;
    if (ok && existed && (old.st_uid != ::geteuid() || old.st_gid != ::getegid())) {
        [[maybe_unused]] int ignored = ::fchown(fd, old.st_uid, old.st_gid);
    }
    ok = ok && WriteAll(fd, content) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && KeepModifiedTime(temp, modified);
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(folder);
    return true;
}
#else
namespace {

// Writes the whole content over the existing file `target`, for a file that another program
// holds open so that nothing can be renamed over it (the game or an editor that shares
// writing but not deletion). Room is reserved first, so that a full disk fails before any byte
// changes; then the content goes in one pass, a longer old file is cut and all is flushed.
bool WriteInPlace(const fs::path& target, std::string_view content,
                  std::optional<fs::file_time_type> modified) {
    HANDLE handle = CreateFileW(target.c_str(), GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size{}, end{}, start{};
    end.QuadPart = static_cast<LONGLONG>(content.size());
    bool ok = GetFileSizeEx(handle, &size);
    if (ok && end.QuadPart > size.QuadPart) {
        ok = SetFilePointerEx(handle, end, nullptr, FILE_BEGIN) && SetEndOfFile(handle);
    }
    DWORD written = 0;
    ok = ok && SetFilePointerEx(handle, start, nullptr, FILE_BEGIN) &&
         WriteFile(handle, content.data(), static_cast<DWORD>(content.size()), &written, nullptr) &&
         written == content.size() && SetEndOfFile(handle) && FlushFileBuffers(handle);
    ok = CloseHandle(handle) && ok;
    return ok && KeepModifiedTime(target, modified);
}

}  // namespace

bool ReplaceFileContent(const fs::path& path, std::string_view content, Attributes attributes,
                        std::optional<fs::file_time_type> modified) {
    // A missing target is no error: the replacement makes it.
    std::error_code ec;
    fs::path target = path;
    if (fs::is_symlink(fs::symlink_status(path, ec))) {
        target = fs::weakly_canonical(path, ec);
        if (ec) return false;
    }
    const DWORD oldAttributes = GetFileAttributesW(target.c_str());
    const bool existed = oldAttributes != INVALID_FILE_ATTRIBUTES;
    if (existed && (oldAttributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
    // Windows refuses to replace a read-only file (Wine does not): the same answer on both.
    if (existed && attributes == Attributes::Keep && (oldAttributes & FILE_ATTRIBUTE_READONLY)) {
        return false;
    }
    fs::path folder = target.parent_path();
    wchar_t tempName[MAX_PATH];
    if (!GetTempFileNameW(folder.empty() ? L"." : folder.c_str(), L"qrz", 0, tempName))
        return false;
    HANDLE handle = CreateFileW(tempName, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    bool ok = handle != INVALID_HANDLE_VALUE;
    if (ok) {
        DWORD written = 0;
        ok = WriteFile(handle, content.data(), static_cast<DWORD>(content.size()), &written,
                       nullptr) &&
             written == content.size() && FlushFileBuffers(handle);
        ok = CloseHandle(handle) && ok;
    }
    ok = ok && KeepModifiedTime(tempName, modified);
    // A read-only, hidden or system target refuses to be replaced; its attributes come back
    // when the replacement fails.
    const bool clearAttributes = ok && attributes == Attributes::MakeWritable && existed;
    if (clearAttributes) ok = SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
    bool replaced = ok && MoveFileExW(tempName, target.c_str(),
                                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!replaced) {
        const DWORD error = GetLastError();
        DeleteFileW(tempName);
        if (ok && existed && (error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED)) {
            replaced = WriteInPlace(target, content, modified);
        }
        if (!replaced && clearAttributes) SetFileAttributesW(target.c_str(), oldAttributes);
    }
    return replaced;
}
#endif

}  // namespace quorvane::platform
