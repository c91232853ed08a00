/*
 * Stores the catalogue's settings and guards access to them. At and Find turn a category and an
 * index into a setting slot, growing that category's table on demand, while CommitValues and
 * HasUnsavedChanges walk every setting to update or test its saved value.
 */
#include "catalogue/model.h"

#include <stdexcept>

namespace quorvane::catalogue {

namespace {

std::size_t CheckedSlot(int index) {
    // Slot 0 is allowed, since lines before the first NAME go there.
    if (index < 0 || index > kMaxSettingsPerCategory) throw std::out_of_range("setting index");
    return static_cast<std::size_t>(index);
}

}  // namespace

void Catalogue::SizeSettingTables() {
    settings_.assign(static_cast<std::size_t>(categoryCount), {});
}

Setting& Catalogue::At(int category, int index) {
    std::deque<Setting>& table = settings_.at(static_cast<std::size_t>(category));
    const std::size_t slot = CheckedSlot(index);
    // Write access creates the slot, and any missing slots below it, as empty settings.
    if (slot >= table.size()) table.resize(slot + 1);
    return table[slot];
}

const Setting& Catalogue::At(int category, int index) const {
    static const Setting kNotWritten{};
    const std::deque<Setting>& table = settings_.at(static_cast<std::size_t>(category));
    const std::size_t slot = CheckedSlot(index);
    // The read-only form never grows the table: every missing slot yields the same shared empty
    // setting.
    return slot < table.size() ? table[slot] : kNotWritten;
}

Setting* Catalogue::Find(SettingRef ref) {
    if (!ref.Present() || ref.category < 0 || ref.category >= categoryCount) return nullptr;
    if (ref.setting > categories[ref.category].settingCount) return nullptr;
    return &At(ref.category, ref.setting);
}

void CommitValues(Catalogue& catalogue, std::span<const SettingRef> unsaved) {
    // The order matters: every saved value first takes current, then the unsaved ones are set back
    // to onDisk, so IsChanged stays true for them while current differs.
    catalogue.ForEachSetting([](int, int, Setting& setting) { setting.saved = setting.current; });
    for (SettingRef ref : unsaved) {
        Setting& setting = catalogue.At(ref.category, ref.setting);
        setting.saved = setting.onDisk;
    }
}

bool HasUnsavedChanges(Catalogue& catalogue) {
    bool changed = false;
    catalogue.ForEachSetting(
        [&](int, int, Setting& setting) { changed = changed || setting.IsChanged(); });
    return changed;
}

}  // namespace quorvane::catalogue
