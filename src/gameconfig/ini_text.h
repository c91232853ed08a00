// A game INI file held as lines that keep their own line breaks, so that a write changes the
// lines it means to change and gives back every other byte as it was: a UTF-8 byte-order mark,
// LF, CR LF and CR lines side by side, and a last line without a break.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

// A line's new text, the line named by where its text stands in a file's bytes.
struct LineEdit {
    std::size_t offset;
    std::size_t size;
    std::string text;
};

// `bytes` with the lines of `edits` (in file order, each line once) given their new text,
// every other byte as it was: the file put together from a few long runs of its bytes.
std::string WithLinesRewritten(std::string_view bytes, const std::vector<LineEdit>& edits);

// The lines refer into the file's bytes, which the caller keeps while the text is in use, and
// into the new lines the text is given and keeps: a large file is split without a string per
// line. So it is neither copied nor moved.
class IniText {
public:
    explicit IniText(std::string_view bytes);
    IniText(const IniText&) = delete;
    IniText& operator=(const IniText&) = delete;

    // The file's bytes as they now stand.
    std::string Bytes() const;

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

    std::deque<std::string> added_;  // a deque: growing it moves none of its strings
    std::string_view mark_;          // the byte-order mark, or nothing
    std::vector<TextLine> lines_;
    std::string_view break_;  // for added lines: the file's first line break, else CR LF
};

// One bit for each CR or LF among the 64 bytes of `bytes` from `at` (fewer at its end).
inline std::uint64_t LineBreaks(std::string_view bytes, std::size_t at) {
    const char* const block = bytes.data() + at;
    const std::size_t size = std::min<std::size_t>(bytes.size() - at, 64);
    std::uint64_t found = 0;
#ifdef __SSE2__
    if (size == 64) {
        const __m128i cr = _mm_set1_epi8('\r');
        const __m128i lf = _mm_set1_epi8('\n');
        for (int part = 0; part < 4; ++part) {
            const __m128i chunk =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part));
            const auto bits = static_cast<unsigned>(_mm_movemask_epi8(
                _mm_or_si128(_mm_cmpeq_epi8(chunk, cr), _mm_cmpeq_epi8(chunk, lf))));
            found |= std::uint64_t{bits} << (16 * part);
        }
        return found;
    }
#endif
    for (std::size_t i = 0; i < size; ++i) {
        if (block[i] == '\r' || block[i] == '\n') found |= std::uint64_t{1} << i;
    }
    return found;
}

template <class Take>
void ForEachLine(std::string_view bytes, Take&& take) {
    // The breaks are found 64 bytes at a time, both kinds at once, and then taken one by one
    // from the bits: a few instructions a line instead of a search per line.
    std::size_t line = 0;   // where the next line starts
    std::size_t block = 0;  // where the 64 bytes of `breaks` start
    std::uint64_t breaks = bytes.empty() ? 0 : LineBreaks(bytes, 0);
    for (;;) {
        while (breaks == 0) {
            block += 64;
            if (block >= bytes.size()) {
                if (line != bytes.size()) take(TextLine{bytes.substr(line), {}});
                return;
            }
            breaks = LineBreaks(bytes, block);
        }
        const std::size_t stop = block + static_cast<std::size_t>(std::countr_zero(breaks));
        breaks &= breaks - 1;
        if (stop < line) continue;  // the LF of a CR LF whose CR ended the last block
        const char* const at = bytes.data();
        const bool crLf = at[stop] == '\r' && stop + 1 < bytes.size() && at[stop + 1] == '\n';
        // The LF of a CR LF in this block is the next bit; past it, the check above skips it.
        if (crLf) breaks &= breaks - 1;
        const std::size_t breakSize = crLf ? 2 : 1;
        take(TextLine{{at + line, stop - line}, {at + stop, breakSize}});
        line = stop + breakSize;
    }
}

}  // namespace quorvane::gameconfig
