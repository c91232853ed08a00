// Checks the shipped catalogue against the rules the program relies on, and against the demo
// game files it is shown with.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "catalogue/catalogue_files.h"
#include "catalogue/decimal.h"
#include "gameconfig/number_text.h"
#include "gameconfig/value_text.h"
#include "platform/files.h"
#include "platform/picture.h"
#include "platform/text.h"
#include "support/test_folder.h"
#include "ui/editor_rules.h"

namespace quorvane::catalogue {
namespace {

namespace fs = std::filesystem;

const fs::path kSourceDir = QUORVANE_SOURCE_DIR;
const fs::path kPicturesDir = QUORVANE_PICTURES_DIR;

// Keys that players add by hand: the game's own files do not carry them.
bool IsPlayerAdded(const std::string& key) {
    return key == "fDefaultWorldFOV" || key == "bDisableAllGore" ||
           key.starts_with("fForegroundMouse") || key == "iNumHWThreads";
}

Catalogue LoadShipped() {
    Catalogue catalogue;
    EXPECT_TRUE(LoadCategoryIndex(catalogue, kSourceDir / "data"));
    EXPECT_TRUE(LoadCategoryFiles(catalogue, kSourceDir / "data").empty());
    return catalogue;
}

// Every key of the three demo game files, with the sections that hold it, both in upper case.
std::map<std::string, std::set<std::string>> DemoKeys() {
    std::map<std::string, std::set<std::string>> keys;
    for (const char* file : {"demo/Profile/Documents/My Games/FalloutNV/Fallout.ini",
                             "demo/Profile/Documents/My Games/FalloutNV/FalloutPrefs.ini",
                             "demo/Game/Fallout New Vegas/Fallout_default.ini"}) {
        platform::LineReader reader;
        EXPECT_TRUE(reader.Open(kSourceDir / file)) << file;
        std::string section;
        for (std::string line; reader.Next(line);) {
            if (line.starts_with('[') && line.find(']') != std::string::npos)
                section = platform::ToUpperAscii(line.substr(1, line.find(']') - 1));
            const std::size_t equals = line.find('=');
            if (equals != std::string::npos)
                keys[platform::ToUpperAscii(line.substr(0, equals))].insert(section);
        }
    }
    return keys;
}

TEST(ShippedCatalogue, EverySettingIsUsable) {
    Catalogue c = LoadShipped();
    ASSERT_GE(c.categoryCount, 1);
    ASSERT_LE(c.categoryCount, kMaxCategories);
    int total = 0;
    const std::map<std::string, std::set<std::string>> demoKeys = DemoKeys();
    for (int i = 0; i < c.categoryCount; ++i) {
        const Category& category = c.categories[i];
        EXPECT_LE(category.settingCount, kMaxSettingsPerCategory) << category.name;
        for (int j = 1; j <= category.settingCount; ++j) {
            const Setting& s = c.At(i, j);
            SCOPED_TRACE(category.name + " / " + s.name);
            ++total;
            EXPECT_FALSE(s.name.empty());
            EXPECT_TRUE(s.HasIniKey());
            EXPECT_FALSE(s.section.empty());  // where a key no file holds is added
            EXPECT_NE(s.kind, SettingKind::None);
            if (s.kind == SettingKind::Value || s.kind == SettingKind::Float) {
                EXPECT_GT(s.step, 0);
                EXPECT_NE(s.divide, 0);
                const float shown = s.current / s.divide;
                EXPECT_GE(shown, s.rangeMin);
                EXPECT_LE(shown, s.rangeMax);
            }
            if (s.kind == SettingKind::Value2) {
                EXPECT_GE(s.current, s.rangeMin);
                EXPECT_LE(s.current, s.rangeMax);
                EXPECT_LE(s.rangeMax, 1073741824.0f);
            }
            if (s.kind == SettingKind::OnOff) {
                EXPECT_TRUE(s.current == 0 || s.current == 1);
            }
            if (s.kind == SettingKind::Resolution) {
                ASSERT_LT(j, category.settingCount);
                EXPECT_EQ(c.At(i, j + 1).kind, SettingKind::Ghost);
            }
            if (s.kind != SettingKind::Ghost) {
                EXPECT_FALSE(s.info.empty());
            }
            for (const std::string& picture : {s.image1, s.image2}) {
                if (!picture.empty()) {
                    EXPECT_FALSE(
                        platform::LoadPicture(kPicturesDir / "Images" / picture, {590, 332})
                            .IsNull())
                        << picture;
                }
            }
            if (!IsPlayerAdded(s.iniKey)) {
                const auto demo = demoKeys.find(platform::ToUpperAscii(s.iniKey));
                ASSERT_NE(demo, demoKeys.end()) << s.iniKey;
                EXPECT_TRUE(demo->second.contains(platform::ToUpperAscii(s.section))) << s.section;
            }
        }
    }
    EXPECT_GE(total, 80);
    EXPECT_LE(total, 120);
    EXPECT_TRUE(c.fovSetting.Present());
    EXPECT_TRUE(c.goreSetting.Present());
    EXPECT_TRUE(c.mouseSetting.Present());
    EXPECT_FALSE(platform::LoadPicture(kPicturesDir / "Readme/mainw.jpg", {590, 332}).IsNull());
}

// What the panel shows while no setting of a category is chosen: a picture and a description.
TEST(ShippedCatalogue, EveryCategoryHasAPictureAndADescriptionOfItsOwn) {
    Catalogue c = LoadShipped();
    for (int i = 0; i < c.categoryCount; ++i) {
        const Setting& intro = c.At(i, 0);
        SCOPED_TRACE(c.categories[i].name);
        EXPECT_FALSE(intro.info.empty());
        ASSERT_FALSE(intro.image1.empty());
        EXPECT_FALSE(
            platform::LoadPicture(kPicturesDir / "Images" / intro.image1, {590, 332}).IsNull())
            << intro.image1;
    }
}

// One decimal must be enough for every FLOAT value a player meets: each value its slider
// reaches and its shipped default show exactly, and the list shows the value the slider
// stored (and wrote) with the same text as the field, so the file holds what was shown.
TEST(ShippedCatalogue, EveryFloatValueShowsExactlyWithOneDecimal) {
    constexpr double kShownExactly = 0.001;  // far below the 0.05 that one decimal would round away
    Catalogue c = LoadShipped();
    int floats = 0;
    for (int i = 0; i < c.categoryCount; ++i) {
        c.currentCategory = i;
        for (int j = 1; j <= c.categories[i].settingCount; ++j) {
            Setting& s = c.At(i, j);
            if (s.kind != SettingKind::Float) continue;
            SCOPED_TRACE(c.categories[i].name + " / " + s.name);
            ++floats;
            const float shippedDefault = s.current;
            const std::string defaultText =
                gameconfig::FormatSettingValue(c, j, gameconfig::ValueTextMode::Value);
            EXPECT_NEAR(ReadDecimal(defaultText), shippedDefault / static_cast<double>(s.divide),
                        kShownExactly)
                << defaultText;
            const ui::SliderSetup slider = ui::SliderFor(s);
            for (int position = slider.minimum; position <= slider.maximum; ++position) {
                const ui::SliderEdit edit = ui::EditFromSlider(s, position);
                const double reached = position * static_cast<double>(s.step);
                ASSERT_NEAR(ReadDecimal(edit.text), reached, kShownExactly)
                    << "position " << position << " shows " << edit.text;
                s.current = edit.current;
                EXPECT_EQ(gameconfig::FormatSettingValue(c, j, gameconfig::ValueTextMode::Value),
                          edit.text + s.suffix);
            }
            s.current = shippedDefault;
        }
    }
    EXPECT_GE(floats, 20);
}

TEST(ShippedCatalogue, FilesAreWindows1252WithCrLf) {
    for (const auto& entry : fs::directory_iterator(kSourceDir / "data/Data")) {
        if (!entry.is_regular_file()) continue;
        const std::string bytes = testing::ReadBytes(entry.path());
        SCOPED_TRACE(entry.path().filename().string());
        // 0xA7 is the line-break marker; anything else above 0x7F would be mojibake from UTF-8.
        EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](char ch) {
            auto b = static_cast<unsigned char>(ch);
            return b == 0xA7 || (b >= 0x20 && b < 0x7F) || b == '\r' || b == '\n' || b == '\t';
        }));
        std::size_t crlf = 0;
        for (std::size_t at = bytes.find("\r\n"); at != std::string::npos;
             at = bytes.find("\r\n", at + 2))
            ++crlf;
        EXPECT_EQ(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')), crlf);
        EXPECT_EQ(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\r')), crlf);
    }
}

}  // namespace
}  // namespace quorvane::catalogue
