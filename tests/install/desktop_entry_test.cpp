/*
 * Checks the text the installer writes for a desktop entry. Parameterized cases give ExecArgument
 * one path each and compare the result with the exact Exec text expected. Two plain tests check
 * DesktopEntryText's optional result: the lines it holds for good input, and no entry at all when
 * the folder, program or icon cannot be written into an entry.
 */
#include "install/desktop_entry.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvane::install {
namespace {

struct Case {
    const char* name;
    std::string argument;
    std::string exec;  // as it must stand on the Exec line
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ExecQuoting : public ::testing::TestWithParam<Case> {};

TEST_P(ExecQuoting, ArgumentSurvivesTheLaunchersUnquoting) {
    EXPECT_EQ(ExecArgument(GetParam().argument), GetParam().exec);
}

// A path with no space or shell character stays bare, and a literal percent is doubled because the
// Exec line reads % as the start of a field code. A space or shell character puts the path in
// double quotes. Inside them, a quote, dollar, backtick or backslash takes one backslash, and the
// Exec value's own string escaping then doubles every backslash, so each of those characters ends
// up behind two backslashes and a backslash in the path becomes four.
const Case kCases[] = {
    {"PlainPathStaysBare", "/home/ann/.local/share/quorvane/quorvane",
     "/home/ann/.local/share/quorvane/quorvane"},
    {"SpaceIsQuoted", "/home/ann/my data/quorvane", "\"/home/ann/my data/quorvane\""},
    {"PercentIsDoubled", "/home/ann/100%/quorvane", "/home/ann/100%%/quorvane"},
    {"DollarAndBacktickEscapedInQuotes", "/x/$HOME`id`", "\"/x/\\\\$HOME\\\\`id\\\\`\""},
    {"QuoteEscapedInQuotes", "/x/a\"b", "\"/x/a\\\\\"b\""},
    // Escaped once for the quoting, then each backslash doubled again for the string rules.
    {"BackslashEscapedTwice", "/x/a\\b", "\"/x/a\\\\\\\\b\""},
    {"ShellCharactersAreQuoted", "/x/a;b&c|d", "\"/x/a;b&c|d\""},
};

INSTANTIATE_TEST_SUITE_P(DesktopEntry, ExecQuoting, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DesktopEntry, NamesTheProgramItsFolderAndThemedIcon) {
    const std::optional<std::string> text =
        DesktopEntryText("/home/ann/.local/share/quorvane",
                         "/home/ann/.local/share/quorvane/quorvane", "io.github.quorvane.Quorvane");
    ASSERT_TRUE(text);
    // The group header and Type must come first; the other keys are only searched for, each
    // wrapped in newlines so that one cannot match inside another line.
    EXPECT_TRUE(text->starts_with("[Desktop Entry]\nType=Application\n"));
    for (const char* line :
         {"\nName=Quorvane\n", "\nExec=/home/ann/.local/share/quorvane/quorvane\n",
          "\nPath=/home/ann/.local/share/quorvane\n", "\nIcon=io.github.quorvane.Quorvane\n",
          "\nTerminal=false\n"}) {
        EXPECT_NE(text->find(line), std::string::npos) << line;
    }
    // Installed under a prefix, the program finds its folders itself: no folder to start in.
    const std::optional<std::string> prefixed =
        DesktopEntryText("", "/usr/bin/quorvane", "io.github.quorvane.Quorvane");
    ASSERT_TRUE(prefixed);
    EXPECT_NE(prefixed->find("\nExec=/usr/bin/quorvane\n"), std::string::npos);
    // An empty folder argument drops the Path key entirely rather than writing an empty one.
    EXPECT_EQ(prefixed->find("Path="), std::string::npos);
}

TEST(DesktopEntry, RefusesPathsAnEntryCannotHold) {
    const std::string ok = "/home/ann/q";
    const std::string icon = "io.github.quorvane.Quorvane";
    // Each bad value is tried as the folder, the program and the icon in turn: a line break, a
    // tab, bytes that are not valid UTF-8 or a relative path must each make DesktopEntryText
    // return no entry.
    for (const std::string bad :
         {"/home/ann/line\nbreak", "/home/ann/\xE9t\xE9", "relative/folder", "/tab\there"}) {
        EXPECT_FALSE(DesktopEntryText(bad, ok, icon)) << bad;
        EXPECT_FALSE(DesktopEntryText(ok, bad, icon)) << bad;
        EXPECT_FALSE(DesktopEntryText(ok, ok, bad)) << bad;
    }
    // A themed icon is named, not given by its path.
    EXPECT_FALSE(DesktopEntryText(ok, ok, "/home/ann/q/quorvane.svg"));
    EXPECT_FALSE(DesktopEntryText(ok, ok, ""));
    EXPECT_TRUE(DesktopEntryText("/home/ann/\xC3\xA9t\xC3\xA9", ok, icon));  // UTF-8 is fine
}

}  // namespace
}  // namespace quorvane::install
