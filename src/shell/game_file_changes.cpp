#include "shell/game_file_changes.h"

#include <vector>

#include "gameconfig/reread_config.h"
#include "ui/editor.h"
#include "ui/settings_list.h"

namespace quorvane::shell {

namespace {

// The list shows the current category again with its selection kept, and the open setting's
// editor is rebuilt with the new values (an empty editor stays empty).
void ShowValuesAgain(run::Program& program, ui::MainWindow& main) {
    catalogue::Catalogue& c = program.catalogue;
    platform::Toolkit& tk = main.toolkit;
    const int selected = tk.ListSelectedRow(main.settingsList);
    const int open = c.currentSetting;
    ui::RefreshSettingsList(program, main, c.currentCategory);
    if (selected >= 0 && selected < tk.ListRowCount(main.settingsList))
        tk.ListSelectRow(main.settingsList, selected);
    if (open > 0) ui::OpenSettingEditor(program, main, open - 1);
}

}  // namespace

void WatchGameFiles(run::Program& program, Windows& windows) {
    std::vector<std::filesystem::path> files;
    files.reserve(run::kSlots.size());
    for (int slot : run::kSlots) files.push_back(program.Native(program.prefs.config[slot]));
    windows.gameFileWatch.Watch(files);
}

void OnGameFilesChanged(run::Program& program, Windows& windows) {
    if (gameconfig::RereadGameConfigSet(program)) ShowValuesAgain(program, windows.main);
}

void OnGameFilesRenamed(run::Program& program, Windows& windows) {
    WatchGameFiles(program, windows);
    OnGameFilesChanged(program, windows);
}

}  // namespace quorvane::shell
