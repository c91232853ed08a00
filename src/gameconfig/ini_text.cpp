#include "gameconfig/ini_text.h"

#include <algorithm>
#include <utility>

#include "platform/text.h"

namespace quorvane::gameconfig {

namespace {

constexpr std::string_view kCrLf = "\r\n";

// The name between the brackets of a header line, or none when the line is not a header.
std::optional<std::string_view> HeaderName(std::string_view line) {
    const std::string_view trimmed = platform::TrimBlanks(line);
    if (trimmed.size() < 2 || trimmed.front() != '[' || trimmed.back() != ']') return std::nullopt;
    return trimmed.substr(1, trimmed.size() - 2);
}

bool IsBlank(std::string_view line) { return platform::TrimBlanks(line).empty(); }

}  // namespace

std::string_view WithoutByteOrderMark(std::string_view line) {
    if (line.starts_with(kUtf8Mark)) line.remove_prefix(kUtf8Mark.size());
    return line;
}

bool IsSectionHeader(std::string_view line, std::string_view section) {
    const std::optional<std::string_view> name = HeaderName(line);
    return name && platform::EqualsIgnoringCase(*name, section);
}

bool IsAnySectionHeader(std::string_view line) { return HeaderName(line).has_value(); }

std::string WithLinesRewritten(std::string_view bytes, const std::vector<LineEdit>& edits) {
    std::size_t size = bytes.size();
    for (const LineEdit& edit : edits) size += edit.text.size() - edit.size;
    std::string result;
    result.reserve(size);
    std::size_t copied = 0;
    for (const LineEdit& edit : edits) {
        result.append(bytes.substr(copied, edit.offset - copied)).append(edit.text);
        copied = edit.offset + edit.size;
    }
    result.append(bytes.substr(copied));
    return result;
}

IniText::IniText(std::string_view bytes) {
    std::string_view rest = bytes;
    if (rest.starts_with(kUtf8Mark)) {
        mark_ = kUtf8Mark;
        rest.remove_prefix(kUtf8Mark.size());
    }
    // Room for lines of 24 bytes on average, a guess that spares a pass to count them: game
    // files' lines are longer, and pages of the room never used are never touched.
    lines_.reserve(rest.size() / 24 + 16);
    ForEachLine(rest, [this](const TextLine& line) { lines_.push_back(line); });
    for (const TextLine& line : lines_) {
        if (!line.end.empty()) {
            break_ = line.end;
            break;
        }
    }
    if (break_.empty()) break_ = kCrLf;
}

std::string_view IniText::Keep(std::string text) { return added_.emplace_back(std::move(text)); }

void IniText::Rewrite(std::size_t index, std::string text) {
    lines_[index].text = Keep(std::move(text));
}

std::string IniText::Bytes() const {
    std::size_t size = mark_.size();
    for (const TextLine& line : lines_) size += line.text.size() + line.end.size();
    std::string bytes;
    bytes.reserve(size);
    bytes.append(mark_);
    for (const TextLine& line : lines_) bytes.append(line.text).append(line.end);
    return bytes;
}

std::optional<std::size_t> IniText::FindSection(std::string_view section) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (IsSectionHeader(lines_[i].text, section)) return i;
    }
    return std::nullopt;
}

void IniText::InsertAfter(std::size_t index, const std::vector<std::string>& added) {
    if (added.empty()) return;
    const std::string_view end = lines_[index].end;
    std::vector<TextLine> lines;
    lines.reserve(added.size());
    for (const std::string& text : added) lines.push_back({Keep(text), end.empty() ? break_ : end});
    if (end.empty()) {
        // The file still ends without a break, now after the last added line.
        lines_[index].end = break_;
        lines.back().end = {};
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index) + 1, lines.begin(),
                  lines.end());
}

void IniText::AddToSection(std::string_view section, const std::vector<std::string>& added) {
    if (added.empty()) return;
    const std::optional<std::size_t> header = FindSection(section);
    if (!header) {
        // A new section at the end of the file, with no blank line before it, as the game does.
        if (!lines_.empty() && lines_.back().end.empty()) lines_.back().end = break_;
        lines_.push_back({Keep("[" + std::string(section) + "]"), break_});
        for (const std::string& text : added) lines_.push_back({Keep(text), break_});
        return;
    }
    std::size_t last = *header;
    for (std::size_t i = *header + 1; i < lines_.size() && !IsAnySectionHeader(lines_[i].text);
         ++i) {
        if (!IsBlank(lines_[i].text)) last = i;
    }
    InsertAfter(last, added);
}

}  // namespace quorvane::gameconfig
