// Which files may serve as the game's settings files: only regular 8-bit text files are read
// line by line or rewritten, so that a binary file, a UTF-16 file, a device or a pipe chosen
// by mistake is neither destroyed nor able to hang or exhaust the program.
#pragma once

#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "gameconfig/game_files.h"
#include "gameconfig/ini_text.h"
#include "platform/dialogs.h"
#include "platform/file_bytes.h"
#include "platform/files.h"

namespace quorvane::gameconfig {

// The bytes of the file when it is a text settings file; none otherwise.
std::optional<std::string> ReadSettingsFile(const std::filesystem::path& path);

// Calls take(line) with the text of each line of the file that ReadSettingsFile would give, as
// ForEachLine splits it (the first line without a UTF-8 byte-order mark), reading it in pieces
// instead: for a file whose lines are only looked at, so that a large one is neither held whole
// nor copied into a string of its size. False when ReadSettingsFile would give none; lines may
// have been given before that was known.
template <class Take>
bool ForEachLineOfSettingsFile(const std::filesystem::path& path, Take&& take);

template <class Take>
bool ForEachLineOfSettingsFile(const std::filesystem::path& path, Take&& take) {
    platform::FileReader file(path);
    if (!file.IsOpen()) return false;
    platform::SettingsTextCheck check;
    std::size_t size = 64 * 1024;  // small enough to stay in the cache while its lines are split
    auto buffer = std::make_unique_for_overwrite<char[]>(size);
    std::size_t held = 0;  // the start of a line read with the last piece, moved to the front
    bool atStart = true;   // the buffer's first byte is the file's first
    for (;;) {
        if (held == size) {  // a line longer than the buffer
            auto larger = std::make_unique_for_overwrite<char[]>(2 * size);
            std::memcpy(larger.get(), buffer.get(), held);
            buffer = std::move(larger);
            size *= 2;
        }
        const std::size_t got = file.Read(buffer.get() + held, size - held);
        check.Look({buffer.get() + held, got});
        if (check.kind() != platform::SettingsFileKind::Text) return false;
        const std::string_view bytes(buffer.get(), held + got);
        // Whole lines only: up to the last break, but not a CR that ends the bytes and may be
        // the first half of a CR LF. At the end of the file, everything.
        std::size_t whole = bytes.size();
        if (got != 0) {
            const std::size_t last =
                bytes.substr(0, bytes.size() - (bytes.back() == '\r' ? 1 : 0)).find_last_of("\r\n");
            whole = last == std::string_view::npos ? 0 : last + 1;
        }
        if (whole != 0) {
            const std::string_view lines = bytes.substr(0, whole);
            ForEachLine(atStart ? WithoutByteOrderMark(lines) : lines,
                        [&](const TextLine& line) { take(line.text); });
            atStart = false;
        }
        held = bytes.size() - whole;
        std::memmove(buffer.get(), buffer.get() + whole, held);
        if (got == 0) return !file.Failed();
    }
}

// For a window in which the user names a game file (`shown` as the user named it, `native` on
// disk): true, after a message titled `windowTitle` that names the file and says why, when it
// is there but is not a text settings file. A missing or unreadable file is not refused here:
// each window has its own rule for it.
bool RefuseGameFile(platform::Dialogs& dialogs, std::string_view windowTitle,
                    std::string_view shown, const std::filesystem::path& native);

// Apply's guard for the file of `slot`, which every write reads: true, after a message naming
// the file, when it is there but is not a text settings file; it is then left as it is. (A
// preset's copy, the other destination of a write, is the program's own file and is replaced.)
bool RefuseUnsafeGameFile(const GameFiles& files, int slot);

}  // namespace quorvane::gameconfig
