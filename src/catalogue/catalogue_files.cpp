/*
 * Builds the catalogue from its text files: LoadCategoryIndex reads the category index and keeps
 * each category whose Data file opens, then LoadCategoryFiles passes every line of each category
 * file to ApplyCategoryLine. A category file is a list of KEY|value lines; each NAME line opens
 * the next setting slot, and the lines after it fill that setting's fields. The index must be
 * loaded first, because it sets categoryCount and sizes the tables that At relies on.
 */
#include "catalogue/catalogue_files.h"

#include <algorithm>
#include <string>

#include "catalogue/decimal.h"
#include "platform/files.h"
#include "platform/text.h"

namespace fs = std::filesystem;
using quorvane::platform::LineReader;

namespace quorvane::catalogue {

namespace {

// A category name becomes a Windows-style relative path, so "Video" gives "Data\Video.txt";
// callers resolve it against the work folder through NativePath.
std::string CategoryFilePath(std::string_view name) {
    return "Data\\" + std::string(name) + ".txt";
}

// The text before the first `separator`, and the text between the first and the second.
std::pair<std::string_view, std::string_view> FirstTwoFields(std::string_view text,
                                                             char separator) {
    // With no separator the whole text is the first field and the second is empty; fields past the
    // second are dropped, so "a|b|c" gives "a" and "b".
    std::size_t first = text.find(separator);
    if (first == std::string_view::npos) return {text, {}};
    std::string_view rest = text.substr(first + 1);
    return {text.substr(0, first), rest.substr(0, rest.find(separator))};
}

// Words must match exactly, with case, because only the key is upper-cased; an unknown word such
// as "float" keeps the kind already set.
SettingKind KindFromWord(std::string_view word, SettingKind unchanged) {
    if (word == "VALUE") return SettingKind::Value;
    if (word == "VALUE2") return SettingKind::Value2;
    if (word == "FLOAT") return SettingKind::Float;
    if (word == "ONOFF") return SettingKind::OnOff;
    if (word == "GHOST") return SettingKind::Ghost;
    if (word == "RESOLUTION") return SettingKind::Resolution;
    if (word == "GHOST_ONOFF") return SettingKind::GhostOnOff;
    return unchanged;
}

// A DEFAULT line makes its setting special when the key given before it names one of the
// three settings the program treats specially; a later one of the same sort replaces it.
void RecordSpecialSetting(Catalogue& catalogue, SettingRef ref, const std::string& iniKey) {
    // The parts are tested in this order as substrings, so a key that holds more than one of them
    // counts only for the first.
    if (iniKey.find("WorldFOV") != std::string::npos) {
        catalogue.fovSetting = ref;
    } else if (iniKey.find("AllGore") != std::string::npos) {
        catalogue.goreSetting = ref;
    } else if (iniKey.find("MouseMult") != std::string::npos) {
        catalogue.mouseSetting = ref;
    }
}

}  // namespace

bool LoadCategoryIndex(Catalogue& catalogue, const fs::path& workDir) {
    catalogue.categoryCount = 0;
    catalogue.currentCategory = 0;
    LineReader index(LineReader::NulEndsLine::Yes);
    if (!index.Open(platform::NativePath(kCategoryIndexPath, workDir))) {
        // Tables are sized even without an index, here for zero categories, so a later At on any
        // category throws std::out_of_range instead of reading past the end.
        catalogue.SizeSettingTables();
        return false;
    }
    std::string line;
    while (catalogue.categoryCount < kMaxCategories && index.Next(line)) {
        // Lines under three characters are skipped; a '*' anywhere marks the current category and
        // is removed from the name.
        if (line.size() < 3) continue;
        std::string name = line;
        name.erase(std::remove(name.begin(), name.end(), '*'), name.end());
        // A category whose Data file cannot be opened is left out, so indices stay dense and its
        // '*' mark is ignored.
        if (!platform::CanOpenForReading(platform::NativePath(CategoryFilePath(name), workDir))) {
            continue;
        }
        catalogue.categories[catalogue.categoryCount] = Category{name, 0};
        if (line.find('*') != std::string::npos)
            catalogue.currentCategory = catalogue.categoryCount;
        ++catalogue.categoryCount;
    }
    catalogue.SizeSettingTables();
    return true;
}

void ApplyCategoryLine(Catalogue& catalogue, int category, int& current, std::string_view line) {
    auto [rawKey, value] = FirstTwoFields(line, '|');
    const std::string key = platform::ToUpperAscii(rawKey);
    if (key == "NAME") {
        ++current;
        // The count runs past the limit, so every later line of this file is dropped, while
        // settingCount stays at the last kept setting, 99.
        if (current > kMaxSettingsPerCategory) return;
        // Resetting the slot drops anything an earlier load left there; divide starts at 1 rather
        // than the struct's 0.
        Setting& setting = catalogue.At(category, current) = Setting{};
        setting.name = value;
        setting.divide = 1.0f;
        catalogue.categories[category].settingCount = current;
        return;
    }
    // Every line of a setting past the limit has no setting. Lines before the first NAME go to
    // the empty slot 0, which the editor shows while no setting is chosen: only its picture and
    // description count there, so that it never has a key to read or write.
    if (current > kMaxSettingsPerCategory) return;
    if (current == 0 && key != "INFO" && key != "IMAGE1" && key != "IMAGE2") return;
    Setting& setting = catalogue.At(category, current);
    if (key == "CONFIG") {
        setting.iniKey = value;
    } else if (key == "SECTION") {
        setting.section = value;
    } else if (key == "FORMAT") {
        // FORMAT|FLOAT:0.5 gives kind Float and step 0.5; without a ':' the step is read from an
        // empty text.
        auto [word, step] = FirstTwoFields(value, ':');
        setting.kind = KindFromWord(word, setting.kind);
        setting.step = ReadDecimal(step);
    } else if (key == "RANGE") {
        // The split is at the first '-', so RANGE|10-120 gives 10 and 120.
        auto [low, high] = FirstTwoFields(value, '-');
        setting.rangeMin = ReadDecimal(low);
        setting.rangeMax = ReadDecimal(high);
    } else if (key == "DEFAULT") {
        // current, saved and onDisk all start at the default, so a freshly loaded setting is
        // neither changed nor due for writing. The special check sees only a key from a CONFIG
        // line that came earlier.
        setting.current = setting.saved = setting.onDisk = ReadDecimal(value);
        RecordSpecialSetting(catalogue, SettingRef{category, current}, setting.iniKey);
    } else if (key == "DIVIDE") {
        setting.divide = ReadDecimal(value);
    } else if (key == "SUFFIX") {
        setting.suffix = value;
    } else if (key == "INFO") {
        setting.info = value;
        // The byte 0xA7 in the file stands for a line break in the description.
        std::replace(setting.info.begin(), setting.info.end(), '\xA7', '\n');
    } else if (key == "IMAGE1") {
        setting.image1 = value;
    } else if (key == "IMAGE2") {
        setting.image2 = value;
    }
}

std::vector<int> LoadCategoryFiles(Catalogue& catalogue, const fs::path& workDir) {
    std::vector<int> unreadable;
    for (int i = 0; i < catalogue.categoryCount; ++i) {
        // Each file counts from slot 0 again. A file that cannot be opened leaves its category
        // with no settings and adds the category's index to the returned list.
        catalogue.categories[i].settingCount = 0;
        LineReader file(LineReader::NulEndsLine::Yes);
        if (!file.Open(
                platform::NativePath(CategoryFilePath(catalogue.categories[i].name), workDir))) {
            unreadable.push_back(i);
            continue;
        }
        int current = 0;
        std::string line;
        while (file.Next(line)) ApplyCategoryLine(catalogue, i, current, line);
    }
    return unreadable;
}

}  // namespace quorvane::catalogue
