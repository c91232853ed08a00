/*
 * Reads an INI-style preferences file into a list of group, comment and key lines, answers reads
 * and writes from that list, and writes it back on Close. Open reads the whole file, notes whether
 * it may be rewritten and whether it began with a UTF-8 mark, then Parse splits it into lines;
 * Create makes an empty file instead. SelectGroup picks the group that later reads and writes use;
 * GroupRange finds that group's lines and FindKey finds a key among them, both ignoring case.
 * Writes mark the file dirty, and Close saves it only when it is open, dirty and writable.
 */
#include "platform/prefs_file.h"

#include <cstdio>

#include "platform/file_bytes.h"
#include "platform/files.h"
#include "platform/text.h"

namespace fs = std::filesystem;

namespace quorvane::platform {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// Fails when the file cannot be opened for reading or its bytes cannot be read; `text` is left
// unchanged then.
bool ReadWholeFile(const fs::path& path, std::string& text) {
    if (!CanOpenForReading(path)) return false;
    std::optional<std::string> bytes = ReadFileBytes(path);
    if (!bytes) return false;
    text = std::move(*bytes);
    return true;
}

// Tests write permission by opening read-write and closing at once; nothing is written.
bool CanOpenForWriting(const fs::path& path) {
    std::FILE* file = OpenFile(path, OpenMode::ReadWrite);
    if (!file) return false;
    std::fclose(file);
    return true;
}

}  // namespace

PrefsFile::~PrefsFile() { Close(); }

bool PrefsFile::Open(const fs::path& path) {
    // Closing first saves any file already open and resets all state before the new one is read.
    Close();
    std::string text;
    if (!ReadWholeFile(path, text)) return false;
    path_ = path;
    // This flag only decides whether Close saves; in-memory reads and writes work either way.
    writable_ = CanOpenForWriting(path);
    utf8Mark_ = text.starts_with(kUtf8Mark);
    // The mark is skipped before parsing and remembered so that Serialise writes it back.
    Parse(std::string_view(text).substr(utf8Mark_ ? kUtf8Mark.size() : 0));
    open_ = true;
    return true;
}

bool PrefsFile::Create(const fs::path& path) {
    Close();
    std::error_code ec;
    // A folder cannot be a preferences file; the error_code overload keeps the check from
    // throwing.
    if (fs::is_directory(path, ec)) return false;
    std::FILE* file = OpenFile(path, OpenMode::Create);
    if (!file) return false;
    std::fclose(file);
    path_ = path;
    writable_ = true;
    // Nothing is parsed: a created file starts with no lines and no group.
    open_ = true;
    return true;
}

void PrefsFile::Close() {
    if (open_ && dirty_ && writable_) {
        // A file we may write but whose folder we may not: rewrite it in place instead.
        const std::string text = Serialise();
        if (!ReplaceFileContent(path_, text)) {
            if (std::FILE* file = OpenFile(path_, OpenMode::Create)) {
                std::fwrite(text.data(), 1, text.size(), file);
                std::fclose(file);
            }
        }
    }
    // Every flag is reset, so the next Open or Create starts from nothing and reads again look
    // before the first group header.
    open_ = writable_ = dirty_ = utf8Mark_ = groupSelected_ = false;
    group_.clear();
    lines_.clear();
    path_.clear();
}

// Splits on CR, LF or CRLF and drops the leading blanks of each line. For example, "  [Video]"
// becomes group "Video", "; note" becomes comment "note", "Size = 3" becomes key "Size" with value
// "3", and "Flag" with no '=' becomes a key with an empty value.
void PrefsFile::Parse(std::string_view text) {
    lines_.clear();
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t stop = text.find_first_of("\r\n", pos);
        if (stop == std::string_view::npos) stop = text.size();
        std::string_view raw = text.substr(pos, stop - pos);
        pos = stop;
        // A CRLF pair counts as one break, and a lone CR or LF as one each. So "a\r\rb" has two
        // breaks around an empty line, which is then dropped.
        if (pos < text.size()) pos += (text[pos] == '\r' && text.substr(pos, 2) == "\r\n") ? 2 : 1;

        while (!raw.empty() && (raw.front() == ' ' || raw.front() == '\t')) raw.remove_prefix(1);
        if (raw.empty()) continue;  // blank lines are not kept
        if (raw.front() == ';') {
            raw.remove_prefix(1);
            if (!raw.empty() && raw.front() == ' ') raw.remove_prefix(1);
            lines_.push_back({Line::Kind::Comment, std::string(raw), {}});
        } else if (raw.front() == '[') {
            std::string_view name = raw.substr(1);
            // Without a ']', the rest of the line is the name; any text after ']' is not kept.
            name = name.substr(0, name.find(']'));
            lines_.push_back({Line::Kind::Group, std::string(name), {}});
        } else {
            std::size_t equals = raw.find('=');
            // When there is no '=', substr with npos takes the whole line as the key.
            std::string_view key = raw.substr(0, equals);
            while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.remove_suffix(1);
            std::string_view value;
            if (equals != std::string_view::npos) {
                value = raw.substr(equals + 1);
                // Only the value's leading blanks go here; trailing ones stay and are removed by
                // TrimBlanks on read.
                while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) {
                    value.remove_prefix(1);
                }
            }
            lines_.push_back({Line::Kind::Key, std::string(key), std::string(value)});
        }
    }
}

void PrefsFile::SelectGroup(std::string_view group) {
    group_ = group;
    // An empty name selects the lines before the first group header.
    groupSelected_ = !group.empty();
}

// Returns the half-open range of the selected group's lines: after the first header whose name
// matches ignoring case, up to the next header. With no group selected, it is the lines before any
// header. It is nullopt when the selected group has no header. For lines "[A]", "x", "[B]", "y"
// with group "b", the result is (3, 4).
std::optional<std::pair<std::size_t, std::size_t>> PrefsFile::GroupRange() const {
    std::size_t begin = 0;
    if (groupSelected_) {
        while (begin < lines_.size() && !(lines_[begin].kind == Line::Kind::Group &&
                                          EqualsIgnoringCase(lines_[begin].name, group_))) {
            ++begin;
        }
        if (begin == lines_.size()) return std::nullopt;
        // Steps past the header itself.
        ++begin;
    }
    std::size_t end = begin;
    while (end < lines_.size() && lines_[end].kind != Line::Kind::Group) ++end;
    return std::make_pair(begin, end);
}

// The first match in the group wins, so a later duplicate key is never read.
const PrefsFile::Line* PrefsFile::FindKey(std::string_view key) const {
    auto range = GroupRange();
    if (!range) return nullptr;
    for (std::size_t i = range->first; i < range->second; ++i) {
        if (lines_[i].kind == Line::Kind::Key && EqualsIgnoringCase(lines_[i].name, key)) {
            return &lines_[i];
        }
    }
    return nullptr;
}

std::string PrefsFile::ReadString(std::string_view key, std::string_view fallback) const {
    const Line* line = FindKey(key);
    // A missing key gives the fallback as passed, without trimming.
    return std::string(line ? TrimBlanks(line->value) : fallback);
}

std::int32_t PrefsFile::ReadInt(std::string_view key, std::int32_t fallback) const {
    const Line* line = FindKey(key);
    // The fallback is used only when the key is missing, not when its value holds no number.
    return line ? LeadingInt32(TrimBlanks(line->value)) : fallback;
}

void PrefsFile::WriteString(std::string_view key, std::string_view value) {
    // Writes on a file that is neither opened nor created are ignored.
    if (!open_) return;
    dirty_ = true;
    // Matching ignores case, so an existing key takes the spelling passed in here.
    if (Line* line = const_cast<Line*>(FindKey(key))) {
        line->name = key;
        line->value = value;
        return;
    }
    auto range = GroupRange();
    if (!range) {
        // The group does not exist yet: it starts at the end of the file.
        lines_.push_back({Line::Kind::Group, group_, {}});
        // The new key goes right after the new header, at the file's end.
        range = std::make_pair(lines_.size(), lines_.size());
    }
    // A new key is inserted at the end of its group, before the next header.
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(range->second),
                  {Line::Kind::Key, std::string(key), std::string(value)});
}

void PrefsFile::WriteInt(std::string_view key, std::int32_t value) {
    WriteString(key, std::to_string(value));
}

std::string PrefsFile::Serialise() const {
    std::string text;
    // The mark gets a line of its own; when parsed again, that empty line after the mark is
    // dropped.
    if (utf8Mark_) {
        text += kUtf8Mark;
        text += "\r\n";
    }
    for (const Line& line : lines_) {
        switch (line.kind) {
            case Line::Kind::Group: text += "[" + line.name + "]"; break;
            // Comments are written back with "; " and keys as "name = value", whatever spacing the
            // file had.
            case Line::Kind::Comment: text += "; " + line.name; break;
            case Line::Kind::Key: text += line.name + " = " + line.value; break;
        }
        text += "\r\n";
    }
    return text;
}

}  // namespace quorvane::platform
