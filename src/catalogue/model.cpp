#include "catalogue/model.h"

namespace quorvane::catalogue {

void Catalogue::SizeSettingTables() {
    settings_.assign(static_cast<std::size_t>(categoryCount), {});
}

Setting* Catalogue::Find(SettingRef ref) {
    if (!ref.Present() || ref.category < 0 || ref.category >= categoryCount) return nullptr;
    if (ref.setting > categories[ref.category].settingCount) return nullptr;
    return &At(ref.category, ref.setting);
}

void CommitValues(Catalogue& catalogue, std::span<const SettingRef> unsaved) {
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
