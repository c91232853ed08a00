#include "gameconfig/ini_text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace quorvane::gameconfig {
namespace {

using Lines = std::vector<std::pair<std::string, std::string>>;  // text and break

Lines Split(std::string_view bytes) {
    Lines lines;
    ForEachLine(bytes, [&](const TextLine& line) {
        lines.emplace_back(std::string(line.text), std::string(line.end));
    });
    return lines;
}

// The breaks are looked for many bytes at a time: whichever byte of such a block a break, or
// either half of a CR LF, falls on, each line comes back with its own break.
TEST(ForEachLine, GivesBackEachLineWithItsOwnBreakWhereverTheBreaksFall) {
    const Lines patterns[] = {
        {{"[Display]", "\r\n"}, {"fGamma=1.0 ; mine", "\n"}, {"c", "\r"}, {"last", ""}},
        {{"", "\r\n"}, {"", "\r\n"}, {"", "\n"}},
        {{"", "\r"}, {"", "\r"}, {"x", "\n"}},  // CR CR x LF: two empty lines ended by CR
        {{"k=1", "\r"}, {"k=2", "\r"}},
        {{std::string(150, 'y'), "\r\n"}, {"bFoo=1", "\r\n"}},
        {{"a last line without a break", ""}},
    };
    for (std::size_t pad = 0; pad < 140; ++pad) {
        for (const Lines& pattern : patterns) {
            Lines lines{{std::string(pad, ';'), "\n"}};
            lines.insert(lines.end(), pattern.begin(), pattern.end());
            std::string bytes;
            for (const auto& [text, end] : lines) bytes += text + end;
            EXPECT_EQ(Split(bytes), lines) << "after " << pad << " bytes: " << bytes;
        }
    }
    EXPECT_TRUE(Split("").empty());
    EXPECT_EQ(Split("\n"), (Lines{{"", "\n"}}));
    EXPECT_EQ(Split(std::string(64, 'z')), (Lines{{std::string(64, 'z'), ""}}));
}

}  // namespace
}  // namespace quorvane::gameconfig
