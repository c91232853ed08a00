// The desktop entry that puts Quorvane into the desktop's menu.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quorvane::install {

// The entry's text, starting the program in `installFolder`, or anywhere when that is empty (a
// program installed under a prefix finds its folders itself); none when a path cannot be written
// into an entry (a control character, or bytes that are not UTF-8, which desktop entries must
// be) or `iconName` is not the name of a themed icon (a path, say).
std::optional<std::string> DesktopEntryText(const std::filesystem::path& installFolder,
                                            const std::filesystem::path& program,
                                            const std::string& iconName);

// One argument of an Exec line, quoted where the desktop entry rules ask for it, with the
// string escapes of the entry format applied on top.
std::string ExecArgument(const std::string& argument);

}  // namespace quorvane::install
