#include "ui/commands.h"

#include "gameconfig/write_config.h"
#include "run/program.h"
#include "ui/editor.h"
#include "ui/settings_list.h"

namespace quorvane::ui {

void SwitchCategory(run::Program& program, MainWindow& main, int category) {
    RefreshSettingsList(program, main, category);
    OpenSettingEditor(program, main, -1);
}

void ApplyChanges(run::Program& program, MainWindow& main) {
    // Each write reports its own failure; the values count as saved all the same, as the user
    // has been told which file could not be written, except the settings that went into no
    // file at all. A setting whose file failed is written again by the next Apply.
    catalogue::CommitValues(program.catalogue, gameconfig::WriteGameConfigSet(program));
    RefreshSettingsList(program, main, program.catalogue.currentCategory);
    main.toolkit.SetEnabled(main.applyButton, false);
}

}  // namespace quorvane::ui
