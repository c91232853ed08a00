// A game INI file held as lines that keep their own line breaks, so that a write changes the
// lines it means to change and gives back every other byte as it was: a UTF-8 byte-order mark,
// LF, CR LF and CR lines side by side, and a last line without a break.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::gameconfig {

inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// The line without a UTF-8 byte-order mark in front (only the first line of a file has one).
std::string_view WithoutByteOrderMark(std::string_view line);

// True when the line is the header of `section`: "[" + section + "]" with blanks around it
// ignored and letter case ignored. A header named inside a comment or a value is not one.
bool IsSectionHeader(std::string_view line, std::string_view section);
// True when the line is the header of any section.
bool IsAnySectionHeader(std::string_view line);

// A line and the break that ended it: "\r\n", "\n", "\r", or "" for a last line without one.
struct TextLine {
    std::string text;
    std::string_view end;
};

class IniText {
public:
    explicit IniText(std::string_view bytes);

    // The file's bytes as they now stand.
    std::string Bytes() const;

    std::vector<TextLine>& lines() { return lines_; }
    const std::vector<TextLine>& lines() const { return lines_; }

    // The first line that is the header of `section`, if any.
    std::optional<std::size_t> FindSection(std::string_view section) const;
    // Puts `added` right after line `index`, with that line's break (a last line without a
    // break gets the file's break, and the last added line then has none).
    void InsertAfter(std::size_t index, const std::vector<std::string>& added);
    // Puts `added` after the last line of the section that is not blank, so that a blank line
    // before the next header stays where it is; when the file has no such section, the header
    // and the lines are appended at the end of the file.
    void AddToSection(std::string_view section, const std::vector<std::string>& added);

private:
    std::string_view mark_;  // the byte-order mark, or nothing
    std::vector<TextLine> lines_;
    std::string_view break_;  // for added lines: the file's first line break, else CR LF
};

}  // namespace quorvane::gameconfig
