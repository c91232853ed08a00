// The setting model: the categories of the catalogue, their settings with describing texts and
// numbers, and which settings play a special part. One per program run.
#pragma once

#include <array>
#include <deque>
#include <span>
#include <string>
#include <vector>

namespace quorvane::catalogue {

inline constexpr int kMaxCategories = 5;
inline constexpr int kMaxSettingsPerCategory = 99;  // setting indices 1 to 99; slot 0 stays empty

// The kind of control a setting gets, and how it is shown and written. The numbers are stored
// codes and are compared as whole numbers.
enum class SettingKind : int {
    None = 0,
    Value = 1,
    Value2 = 2,  // powers of two
    Float = 3,
    OnOff = 4,
    Ghost = 5,  // the height that belongs to the Resolution setting before it; not listed
    Resolution = 6,
    GhostOnOff = 10,  // shown as ON/OFF, never written
};

struct Setting {
    std::string name;
    // The INI key, spelled as in the game's files. Empty when the catalogue gave none: such a
    // setting is listed but never matched against a line of the game's files.
    std::string iniKey;
    // The section the game reads the key from, without brackets; where a key that no file
    // holds yet is added. Empty when the catalogue gave none.
    std::string section;
    std::string info;
    std::string suffix;
    std::string image1;
    std::string image2;

    float current = 0;   // INI units; the value being edited
    float rangeMin = 0;  // display units (INI units for Value2)
    float rangeMax = 0;
    float step = 0;  // display units
    float divide = 0;
    SettingKind kind = SettingKind::None;
    float saved = 0;  // INI units; what the files hold as far as the program knows
    // INI units; the value the game files held for this setting when they were last read, or
    // were last written with it. A write touches a setting only when `current` differs from it.
    // Without a file holding the key it is the catalogue's DEFAULT, the game's own value.
    float onDisk = 0;

    bool HasIniKey() const { return !iniKey.empty(); }
    bool IsChanged() const { return current != saved; }
    bool NeedsWriting() const { return current != onDisk; }
};

// A (category, setting) pair; setting index 0 refers to nothing.
struct SettingRef {
    int category = 0;
    int setting = 0;

    bool Present() const { return setting > 0; }
    bool operator==(const SettingRef&) const = default;
};

struct Category {
    std::string name;  // also its button's caption
    int settingCount = 0;
};

class Catalogue {
public:
    int categoryCount = 0;
    std::array<Category, kMaxCategories> categories{};
    int currentCategory = 0;
    int currentSetting = 0;
    SettingRef fovSetting;
    SettingRef goreSetting;
    SettingRef mouseSetting;

    // Creates the setting tables, all empty, for categoryCount categories.
    void SizeSettingTables();

    // Index 0 to kMaxSettingsPerCategory of a category; any other throws std::out_of_range.
    // A setting not written yet reads as an empty one.
    Setting& At(int category, int index);
    const Setting& At(int category, int index) const;
    // The referenced setting, or nullptr when the reference names none.
    Setting* Find(SettingRef ref);

    // Visits every setting in scan order: categories from the first, settings from index 1.
    template <typename Visit>
    void ForEachSetting(Visit visit) {
        for (int c = 0; c < categoryCount; ++c) {
            for (int j = 1; j <= categories[c].settingCount; ++j) visit(c, j, At(c, j));
        }
    }

private:
    // Each category holds its settings up to the highest index used so far, not a slot for
    // every index a category may have: categories have a few dozen settings. A deque, as
    // references to its settings stay valid while slots are added at its end.
    std::vector<std::deque<Setting>> settings_;
};

// Every setting's saved value becomes its current value, except for the `unsaved` settings,
// which no file took: their saved value is what the files hold, so they stay marked.
void CommitValues(Catalogue& catalogue, std::span<const SettingRef> unsaved = {});
// True when some setting of any category, hidden ones included, has an edit not yet saved.
bool HasUnsavedChanges(Catalogue& catalogue);

}  // namespace quorvane::catalogue
