// Runs a check as a user who may not write into a folder. Permission bits do not stop the
// superuser, so under root the check runs in a child process that has given up its rights.
#pragma once

#include <filesystem>
#include <functional>

namespace quorvane::testing {

// What the check may do with the files directly in the folder.
enum class FileAccess { ReadOnly, Writable };

// Makes `folder` readable but not writable for the check, and the files directly in it
// read-only or writable as asked, runs `check`, and restores the permissions. Returns what
// check returned; false if it could not run. `check` must report through its result: in a
// child process, test assertions are lost.
bool RunWithoutWriteAccess(const std::filesystem::path& folder, const std::function<bool()>& check,
                           FileAccess files = FileAccess::ReadOnly);

}  // namespace quorvane::testing
