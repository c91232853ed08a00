#include "gameconfig/reread_config.h"

#include "gameconfig/read_config.h"
#include "platform/files.h"

namespace quorvane::gameconfig {

using catalogue::Setting;

namespace {

// Takes the value the files hold now (`fresh`) into the setting by the rule above. True when
// a value the player sees changed.
bool TakeFileValue(Setting& setting, float fresh) {
    if (fresh == setting.onDisk) return false;  // this setting's value did not change on disk
    const float current = setting.current;
    const float saved = setting.saved;
    if (!setting.NeedsWriting()) {
        setting.current = fresh;
        setting.saved = fresh;
    }
    setting.onDisk = fresh;
    return setting.current != current || setting.saved != saved;
}

}  // namespace

bool RereadGameConfigSet(const GameFiles& files) {
    if (platform::InspectSettingsFile(files.Native(files.config[1])) !=
        platform::SettingsFileKind::Text) {
        return false;
    }
    // The files are read into a copy, so that reading cannot disturb the values being edited,
    // and silently, as nobody asked for this reading.
    catalogue::Catalogue scratch = files.catalogue;
    platform::SilentDialogs silent;
    ReadGameConfigSet(GameFiles{scratch, files.config, files.workDir, silent, files.environment});

    bool shownChanged = false;
    files.catalogue.ForEachSetting([&](int category, int j, Setting& setting) {
        shownChanged = TakeFileValue(setting, scratch.At(category, j).onDisk) || shownChanged;
    });
    return shownChanged;
}

bool RereadGameConfigSet(run::Program& program) {
    return RereadGameConfigSet(GameFiles::Of(program));
}

}  // namespace quorvane::gameconfig
