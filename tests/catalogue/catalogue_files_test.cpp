/*
 * Checks how category files become a Catalogue. LoadCategoryIndex turns the index file into the
 * category list and picks the category shown first. ApplyCategoryLine applies one KEY|value line
 * to the setting being built. LoadCategoryFiles reads each category's file and reports the ones it
 * could not read. Each case writes its files into a fresh TestFolder, and the expected values
 * spell out rules such as case-insensitive keys, case-sensitive kind words and the caps on
 * categories and settings.
 */
#include "catalogue/catalogue_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_folder.h"

namespace quorvane::catalogue {
namespace {

namespace fs = std::filesystem;
using testing::TestFolder;
using testing::WriteBytes;

std::vector<std::string> Names(const Catalogue& catalogue) {
    std::vector<std::string> names;
    for (int i = 0; i < catalogue.categoryCount; ++i) names.push_back(catalogue.categories[i].name);
    return names;
}

// Each row gives the index text, which Data/<name>.txt files exist, the categories expected in
// order, and the expected current category index.
TEST(CategoryIndex, AcceptsLinesWhoseFileExists) {
    struct Row {
        const char* name;
        std::string index;
        std::vector<std::string> files;  // category files that exist
        std::vector<std::string> categories;
        int current;
    };
    // Line ends may be \r\n, \n or a bare \r. The short-lines row shows the length limit is
    // measured before stars are removed: "ab" and "**" are skipped though their files exist, while
    // "A*b" is kept as "Ab". In the sixth-category row the star on the dropped line leaves the
    // current category at 0.
    const std::vector<Row> rows = {
        {"star marks the first shown",
         "Video\r\nAudio*\r\n",
         {"Video", "Audio"},
         {"Video", "Audio"},
         1},
        {"stars removed anywhere", "A*b\n", {"Ab"}, {"Ab"}, 0},
        {"short lines skipped", "\r\n*\r\nab\r\nabc\r\n**\r\n", {"ab", "abc", ""}, {"abc"}, 0},
        {"line without file skipped silently", "Title line\nVideo\n", {"Video"}, {"Video"}, 0},
        {"spaces stay part of the name",
         " View distance \n",
         {" View distance "},
         {" View distance "},
         0},
        {"last star wins",
         "One*\rTwo*\rThree\r",
         {"One", "Two", "Three"},
         {"One", "Two", "Three"},
         1},
        {"a starred line without file does not count", "One\nTwo*\n", {"One"}, {"One"}, 0},
        {"sixth category ignored",
         "Cat1\nCat2\nCat3\nCat4\nCat5\nCat6*\n",
         {"Cat1", "Cat2", "Cat3", "Cat4", "Cat5", "Cat6"},
         {"Cat1", "Cat2", "Cat3", "Cat4", "Cat5"},
         0},
        {"empty index", "", {}, {}, 0},
    };
    // A fresh folder per row keeps one row's files from satisfying another row's lines;
    // SCOPED_TRACE names the failing row.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestFolder folder;
        WriteBytes(folder / "Data/Categories.ini", row.index);
        for (const std::string& file : row.files)
            WriteBytes(folder / ("Data/" + file + ".txt"), "");
        Catalogue catalogue;
        // An index that exists loads successfully even when it yields no category, as the
        // empty-index row shows.
        ASSERT_TRUE(LoadCategoryIndex(catalogue, folder.path()));
        EXPECT_EQ(Names(catalogue), row.categories);
        EXPECT_EQ(catalogue.currentCategory, row.current);
    }
}

// Without Data/Categories.ini the load fails and leaves no categories.
TEST(CategoryIndex, MissingIndexIsReported) {
    TestFolder folder;
    Catalogue catalogue;
    EXPECT_FALSE(LoadCategoryIndex(catalogue, folder.path()));
    EXPECT_EQ(catalogue.categoryCount, 0);
}

// A catalogue of one category whose file holds the given lines.
Catalogue LoadOne(const std::vector<std::string>& lines) {
    // Builds one category by hand instead of through the index. SizeSettingTables runs before any
    // line is applied, since ApplyCategoryLine works through the category's setting table.
    Catalogue catalogue;
    catalogue.categoryCount = 1;
    catalogue.categories[0].name = "Test";
    catalogue.SizeSettingTables();
    int current = 0;
    // current starts at 0, the category's slot 0, and a NAME line moves it to a new setting; lines
    // before the first NAME therefore land in slot 0.
    for (const std::string& line : lines) ApplyCategoryLine(catalogue, 0, current, line);
    return catalogue;
}

TEST(CategoryLines, KeysKindsAndNumbers) {
    Catalogue c = LoadOne({
        "; a comment line",
        "NAME|Before",  // setting 1
        "name|Field of view|ignored after the second bar",
        "config|fDefaultWorldFOV",
        "FORMAT|VALUE:5",
        "RANGE|50-120",
        "DEFAULT|75",
        "INFO|Wider view.\xA7"
        "Costs speed.|not this",
        "IMAGE1|fov_a.jpg",
        "IMAGE2|fov_b.jpg",
        "NAME|Gamma",
        "CONFIG|fGamma",
        "section|Display",
        "FORMAT|FLOAT:0.1",
        "RANGE|0.5-2",
        "DIVIDE|0.01",
        "SUFFIX| %",
        "CONFIG |ignored: key followed by a space",
        "NAME|Lower-case kind word",
        "FORMAT|ONOFF",
        "FORMAT|value:3",
        "NAME|Unknown kind word keeps kind, sets step",
        "FORMAT|RESOLUTION",
        "FORMAT|SLIDER:5",
        "NAME|Negative range",
        "RANGE|-5-5",
        "NAME",
        "FORMAT|GHOST_ONOFF",
    });
    // Seven settings: each NAME line, the bare one included, opens one; the comment line and the
    // "CONFIG |" line add none.
    ASSERT_EQ(c.categories[0].settingCount, 7);

    const Setting& fov = c.At(0, 2);
    EXPECT_EQ(fov.name, "Field of view");
    EXPECT_EQ(fov.iniKey, "fDefaultWorldFOV");
    EXPECT_EQ(fov.kind, SettingKind::Value);
    // The step is the number after the colon in FORMAT|VALUE:5; no DIVIDE line was given, so
    // divide stays 1.
    EXPECT_FLOAT_EQ(fov.step, 5);
    EXPECT_FLOAT_EQ(fov.rangeMin, 50);
    EXPECT_FLOAT_EQ(fov.rangeMax, 120);
    // DEFAULT sets both current and saved, so the setting starts out unchanged.
    EXPECT_FLOAT_EQ(fov.current, 75);
    EXPECT_FLOAT_EQ(fov.saved, 75);
    EXPECT_FLOAT_EQ(fov.divide, 1);
    // The \xA7 byte becomes a line break, and text after a second bar is dropped, as it is for the
    // name.
    EXPECT_EQ(fov.info, "Wider view.\nCosts speed.");
    EXPECT_EQ(fov.image1, "fov_a.jpg");
    EXPECT_EQ(fov.image2, "fov_b.jpg");
    // Recorded because a DEFAULT line followed the fDefaultWorldFOV key within the same setting.
    EXPECT_EQ(c.fovSetting, (SettingRef{0, 2}));
    EXPECT_EQ(c.At(0, 1).name, "Before");

    const Setting& gamma = c.At(0, 3);
    // Lower-case name, config and section keys were accepted, while "CONFIG |", with a space
    // before the bar, did not replace fGamma.
    EXPECT_EQ(gamma.iniKey, "fGamma");
    EXPECT_EQ(gamma.section, "Display");
    EXPECT_EQ(fov.section, "");  // none given
    EXPECT_EQ(gamma.kind, SettingKind::Float);
    EXPECT_FLOAT_EQ(gamma.step, 0.1f);
    EXPECT_FLOAT_EQ(gamma.rangeMin, 0.5f);
    EXPECT_FLOAT_EQ(gamma.rangeMax, 2);
    EXPECT_FLOAT_EQ(gamma.divide, 0.01f);
    EXPECT_EQ(gamma.suffix, " %");

    // Kind words are case-sensitive: "value:3" left OnOff in place but still set the step to 3,
    // and the unknown "SLIDER:5" likewise kept Resolution and set the step to 5.
    EXPECT_EQ(c.At(0, 4).kind, SettingKind::OnOff);
    EXPECT_FLOAT_EQ(c.At(0, 4).step, 3);
    EXPECT_EQ(c.At(0, 5).kind, SettingKind::Resolution);
    EXPECT_FLOAT_EQ(c.At(0, 5).step, 5);
    // RANGE splits at its first hyphen, so "-5-5" gives an empty minimum, read as 0, and "5-5",
    // whose leading number is 5.
    EXPECT_FLOAT_EQ(c.At(0, 6).rangeMin, 0);
    EXPECT_FLOAT_EQ(c.At(0, 6).rangeMax, 5);
    EXPECT_EQ(c.At(0, 7).name, "");  // a bare NAME line still opens a setting
    EXPECT_EQ(c.At(0, 7).kind, SettingKind::GhostOnOff);
}

TEST(CategoryLines, FormatWithoutStepAndKindWords) {
    // clang-format off
    const std::pair<const char*, SettingKind> rows[] = {
        {"VALUE", SettingKind::Value},         {"VALUE2", SettingKind::Value2},
        {"FLOAT", SettingKind::Float},         {"ONOFF", SettingKind::OnOff},
        {"GHOST", SettingKind::Ghost},         {"RESOLUTION", SettingKind::Resolution},
        {"GHOST_ONOFF", SettingKind::GhostOnOff}, {"Value", SettingKind::None},
        {"", SettingKind::None},
    };
    // clang-format on
    for (const auto& [word, kind] : rows) {
        // Without a colon the step stays 0; a kind word in any other case, or an empty one, leaves
        // the kind None.
        Catalogue c = LoadOne({"NAME|x", "FORMAT|" + std::string(word)});
        EXPECT_EQ(c.At(0, 1).kind, kind) << word;
        EXPECT_FLOAT_EQ(c.At(0, 1).step, 0) << word;
    }
}

// A special setting is recorded when its DEFAULT line is read, using the key set by then. Setting
// 3 gets its key only after DEFAULT and setting 4 has no DEFAULT, so neither becomes the FOV
// setting, and setting 5's lower-case key does not match.
TEST(CategoryLines, SpecialSettingsRecordedAtTheirDefaultLine) {
    Catalogue c = LoadOne({
        // clang-format off
        "NAME|Gore", "CONFIG|bDisableAllGore", "DEFAULT|0",
        "NAME|Mouse", "CONFIG|fForegroundMouseMult", "DEFAULT|1",
        "NAME|Default before config", "DEFAULT|90", "CONFIG|fDefaultWorldFOV",
        "NAME|No default", "CONFIG|fDefaultWorldFOV",
        "NAME|Case matters", "CONFIG|fdefaultworldfov", "DEFAULT|75",
        "NAME|Second gore wins", "CONFIG|xAllGorex", "DEFAULT|1",
        // clang-format on
    });
    // The later gore key at setting 6 replaces setting 1.
    EXPECT_EQ(c.goreSetting, (SettingRef{0, 6}));
    EXPECT_EQ(c.mouseSetting, (SettingRef{0, 2}));
    EXPECT_FALSE(c.fovSetting.Present());
}

TEST(CategoryLines, LinesWithoutASettingChangeNothing) {
    // Lines before the first NAME belong to no setting, not even a special one; only the
    // picture and description of the category's empty slot 0 are kept from them.
    Catalogue c = LoadOne({"CONFIG|fDefaultWorldFOV", "DEFAULT|75", "IMAGE1|intro.jpg",
                           "INFO|About\xA7this", "NAME|First"});
    EXPECT_FALSE(c.fovSetting.Present());
    // Setting 1 keeps its default divide of 1 and slot 0's current stays 0, so neither the CONFIG
    // nor the DEFAULT line took effect anywhere.
    EXPECT_EQ(c.At(0, 1).iniKey, "");
    EXPECT_FLOAT_EQ(c.At(0, 1).divide, 1);
    EXPECT_EQ(c.At(0, 0).iniKey, "");
    EXPECT_FLOAT_EQ(c.At(0, 0).current, 0);
    EXPECT_EQ(c.At(0, 0).image1, "intro.jpg");
    EXPECT_EQ(c.At(0, 0).info, "About\nthis");
    EXPECT_EQ(c.At(0, 1).image1, "");
}

TEST(CategoryLines, SettingWithoutConfigHasAnEmptyKey) {
    Catalogue c = LoadOne({"NAME|No key", "FORMAT|VALUE:1", "DEFAULT|3"});
    EXPECT_FALSE(c.At(0, 1).HasIniKey());
    // DEFAULT applies even with no key.
    EXPECT_FLOAT_EQ(c.At(0, 1).current, 3);
}

// Writes 101 settings, then a CONFIG and a DEFAULT for the FOV key; everything after the 99th
// setting is dropped.
TEST(CategoryLines, SettingsPastNinetyNineAreIgnored) {
    std::vector<std::string> lines;
    for (int i = 1; i <= 101; ++i) {
        lines.push_back("NAME|Setting " + std::to_string(i));
        lines.push_back("CONFIG|key" + std::to_string(i));
        lines.push_back("DEFAULT|" + std::to_string(i));
    }
    lines.push_back("CONFIG|fDefaultWorldFOV");
    lines.push_back("DEFAULT|75");
    Catalogue c = LoadOne(lines);
    EXPECT_EQ(c.categories[0].settingCount, kMaxSettingsPerCategory);
    EXPECT_EQ(c.At(0, 99).name, "Setting 99");
    // Neither the lines of settings 100 and 101 nor the trailing FOV lines overwrote setting 99's
    // key or value, and the FOV setting was not recorded.
    EXPECT_EQ(c.At(0, 99).iniKey, "key99");
    EXPECT_FLOAT_EQ(c.At(0, 99).current, 99);
    EXPECT_FALSE(c.fovSetting.Present());
}

TEST(CategoryFiles, LoadsEveryCategoryAndReportsUnreadableOnes) {
    TestFolder folder;
    WriteBytes(folder / "Data/Categories.ini", "Display*\r\nEmpty\r\nGone\r\n");
    std::string display =
        "NAME|Resolution\r\nCONFIG|iSize W\r\nFORMAT|RESOLUTION\r\n"
        "NAME|Height\r\nCONFIG|iSize H\r\nFORMAT|GHOST";
    // The NUL ends the FORMAT|GHOST line, so the kind reads as GHOST, and "trailing" starts a line
    // of its own.
    display += '\0';  // a NUL ends a line too
    display +=
        "trailing\r\nINFO|a\xA7"
        "b";
    WriteBytes(folder / "Data/Display.txt", display);
    WriteBytes(folder / "Data/Empty.txt", "");
    WriteBytes(folder / "Data/Gone.txt", "NAME|x\r\n");
    Catalogue catalogue;
    ASSERT_TRUE(LoadCategoryIndex(catalogue, folder.path()));
    // Gone.txt has to exist for the index to accept it; it is removed afterwards so that only the
    // later file read fails.
    fs::remove(folder / "Data/Gone.txt");

    // The result lists the indices of categories whose file could not be read. Gone is index 2,
    // while the empty Empty.txt counts as read and has no settings.
    EXPECT_EQ(LoadCategoryFiles(catalogue, folder.path()), std::vector<int>{2});
    EXPECT_EQ(catalogue.categories[0].settingCount, 2);
    EXPECT_EQ(catalogue.categories[1].settingCount, 0);
    EXPECT_EQ(catalogue.categories[2].settingCount, 0);
    EXPECT_EQ(catalogue.At(0, 1).iniKey, "iSize W");
    EXPECT_EQ(catalogue.At(0, 2).kind, SettingKind::Ghost);
    // The INFO line after the NUL-ended lines still applies to setting 2, with \xA7 turned into a
    // line break.
    EXPECT_EQ(catalogue.At(0, 2).info, "a\nb");

    int visited = 0;
    // ForEachSetting visits settings 1 to settingCount of each category in order, never slot 0,
    // and nothing in the categories without settings.
    catalogue.ForEachSetting([&](int category, int index, Setting&) {
        EXPECT_EQ(category, 0);
        EXPECT_EQ(index, ++visited);
    });
    EXPECT_EQ(visited, 2);
}

}  // namespace
}  // namespace quorvane::catalogue
