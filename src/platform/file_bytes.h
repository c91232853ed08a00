// A whole file as bytes, for the readers that must give back every byte they do not change.
#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace quorvane::platform {

// The bytes of the regular file at path (a link is followed); none when it is missing, cannot
// be read, or is something else, such as a folder, a device or a pipe, which has no end to read.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);

// The same file read from its start in pieces, for a reader that only looks at its bytes and
// need not hold them all at once.
class FileReader {
public:
    // Opens what ReadFileBytes would read; anything else leaves the reader closed.
    explicit FileReader(const std::filesystem::path& path);
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    bool IsOpen() const { return file_ != nullptr; }
    // The next bytes, up to `size` of them, into `into`; fewer only at the end, 0 past it.
    std::size_t Read(char* into, std::size_t size);
    // True when reading stopped on an error, not at the end.
    bool Failed() const;

private:
    std::FILE* file_ = nullptr;
};

}  // namespace quorvane::platform
