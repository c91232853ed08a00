// A game INI file held as lines that keep their own line breaks, so that a write changes the
// lines it means to change and gives back every other byte as it was: a UTF-8 byte-order mark,
// LF, CR LF and CR lines side by side, and a last line without a break.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <deque>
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
    std::string_view text;
    std::string_view end;
};

// Calls take(line) for each line of `bytes` in order, the break kept apart. An empty text has
// no lines; a last line without a break is still one.
template <class Take>
void ForEachLine(std::string_view bytes, Take&& take);

// True when a line of the file `bytes` is the header of `section`.
bool HoldsSection(std::string_view bytes, std::string_view section);

// The lines refer into the file's bytes, which the text keeps, and into the new lines it is
// given: a large file is split without a string per line. So it is neither copied nor moved.
class IniText {
public:
    explicit IniText(std::string bytes);
    IniText(const IniText&) = delete;
    IniText& operator=(const IniText&) = delete;

    // The file's bytes as they now stand, and as they were read.
    std::string Bytes() const;
    const std::string& original() const { return bytes_; }

    // Lines may be reordered or dropped through lines(); new text goes in through Rewrite.
    std::vector<TextLine>& lines() { return lines_; }
    const std::vector<TextLine>& lines() const { return lines_; }
    // Gives line `index` the text `text`, keeping its break.
    void Rewrite(std::size_t index, std::string text);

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
    // Keeps a new line's text where the lines can refer to it for the text's whole life.
    std::string_view Keep(std::string text);

    const std::string bytes_;
    std::deque<std::string> added_;  // a deque: growing it moves none of its strings
    std::string_view mark_;          // the byte-order mark, or nothing
    std::vector<TextLine> lines_;
    std::string_view break_;  // for added lines: the file's first line break, else CR LF
};

template <class Take>
void ForEachLine(std::string_view bytes, Take&& take) {
    // memchr finds breaks many bytes at a time. The next LF is kept between lines, so that a
    // file of CR breaks alone is not searched to its end for an LF once per line.
    std::size_t lf = 0;  // where the next LF is, from the start of the rest; npos: none left
    bool lfFound = false;
    while (!bytes.empty()) {
        if (!lfFound && lf != std::string_view::npos) {
            const void* at = std::memchr(bytes.data(), '\n', bytes.size());
            lf = at ? static_cast<std::size_t>(static_cast<const char*>(at) - bytes.data())
                    : std::string_view::npos;
            lfFound = true;
        }
        const std::size_t searched = std::min(lf, bytes.size());
        const void* cr = std::memchr(bytes.data(), '\r', searched);
        const std::size_t stop =
            cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - bytes.data()) : lf;
        if (stop == std::string_view::npos) {
            take(TextLine{bytes, {}});
            return;
        }
        std::string_view end = bytes[stop] == '\n' ? "\n" : "\r";
        if (bytes.substr(stop, 2) == "\r\n") end = "\r\n";
        take(TextLine{bytes.substr(0, stop), end});
        const std::size_t used = stop + end.size();
        bytes.remove_prefix(used);
        // The LF found is still ahead unless this line's break took it.
        if (lf != std::string_view::npos) {
            if (lf < used) {
                lfFound = false;
            } else {
                lf -= used;
            }
        }
    }
}

}  // namespace quorvane::gameconfig
