/*
 * Fills and updates the settings list for one category, keeping list rows and setting indices in
 * step. RefreshSettingsList rebuilds the rows and records in ghostRow where a Ghost setting was
 * left out. SettingForRow and RowForSetting use ghostRow to convert between rows and 1-based
 * setting indices. UpdateSettingRow relies on the currentCategory and ghostRow that the last
 * refresh left.
 */
#include "ui/settings_list.h"

#include <string>

#include "gameconfig/value_text.h"
#include "run/program.h"

namespace quorvane::ui {

using catalogue::Setting;
using catalogue::SettingKind;
using gameconfig::FormatSettingValue;
using gameconfig::ValueTextMode;

namespace {
// Larger than any row index a category can have, so row > ghostRow never skips a setting.
constexpr int kNoGhost = 999;
}

bool RowIsChanged(const catalogue::Catalogue& catalogue, int category, int j) {
    const Setting& setting = catalogue.At(category, j);
    if (setting.IsChanged()) return true;
    // A resolution row also carries its height's change; the bound keeps j + 1 inside the
    // category's table.
    return setting.kind == SettingKind::Resolution && j + 1 <= catalogue::kMaxSettingsPerCategory &&
           catalogue.At(category, j + 1).IsChanged();
}

void RefreshSettingsList(run::Program& program, MainWindow& main, int category) {
    catalogue::Catalogue& c = program.catalogue;
    platform::Toolkit& tk = main.toolkit;
    // Set first, because UpdateSettingRow later reads the category back from currentCategory.
    c.currentCategory = category;
    main.ghostRow = kNoGhost;
    tk.ListClear(main.settingsList);
    const int count =
        (category >= 0 && category < c.categoryCount) ? c.categories[category].settingCount : 0;
    int row = 0;
    for (int j = 1; j <= count; ++j) {
        if (c.At(category, j).kind == SettingKind::Ghost) {
            // j - 2 is the row of setting j - 1, the resolution before the height, when no earlier
            // ghost was skipped; a later ghost overwrites it.
            main.ghostRow = j - 2;
            continue;
        }
        const std::string text = FormatSettingValue(c, j, ValueTextMode::Row);
        // The row text holds name and value split by a newline; without one, the value cell gets
        // only the mark.
        const std::size_t split = text.find('\n');
        const bool changed = RowIsChanged(c, category, j);
        tk.ListAddRow(
            main.settingsList,
            {text.substr(0, split), (split == std::string::npos ? "" : text.substr(split + 1)) +
                                        (changed ? kChangeMark : "")});
        MarkRow(main, row++, changed);
    }
    for (int i = 0; i < c.categoryCount; ++i) {
        tk.SetEnabled(main.categoryButtons[static_cast<std::size_t>(i)], i != category);
    }
}

void MarkRow(MainWindow& main, int row, bool changed) {
    main.toolkit.ListSetCellBackground(main.settingsList, row, 1,
                                       changed ? std::optional(kChangedTint) : std::nullopt);
}

void UpdateSettingRow(run::Program& program, MainWindow& main, int j) {
    const catalogue::Catalogue& c = program.catalogue;
    const int row = RowForSetting(main, j);
    const bool changed = RowIsChanged(c, c.currentCategory, j);
    main.toolkit.ListSetCell(
        main.settingsList, row, 1,
        FormatSettingValue(c, j, ValueTextMode::Value) + (changed ? kChangeMark : ""));
    MarkRow(main, row, changed);
}

int SettingForRow(const MainWindow& main, int row) {
    // With a ghost at setting 3, ghostRow is 1: row 1 gives setting 2, row 2 skips to setting 4,
    // and row -1 gives 0.
    return row + 1 + (row > main.ghostRow ? 1 : 0);
}

// Inverse of SettingForRow: with ghostRow 1, setting 4 gives row 2 and setting 2 gives row 1.
int RowForSetting(const MainWindow& main, int j) { return j - 1 - (j - 1 > main.ghostRow ? 1 : 0); }

}  // namespace quorvane::ui
