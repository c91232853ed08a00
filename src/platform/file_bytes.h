// A whole file as bytes, for the readers that must give back every byte they do not change.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quorvane::platform {

// The bytes of the regular file at path (a link is followed); none when it is missing, cannot
// be read, or is something else, such as a folder, a device or a pipe, which has no end to read.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);

}  // namespace quorvane::platform
