// Finding a program the way a shell does, so the program can say which one is missing before
// trying to start it.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace quorvane::platform {

// The first file named `name` in the folders of `searchPath` (a PATH value: folders separated
// by ":") that this user may run. Empty entries and relative folders are skipped: they would
// depend on the folder the program happens to run in.
std::optional<std::filesystem::path> FindProgram(std::string_view name,
                                                 std::string_view searchPath);

}  // namespace quorvane::platform
