/*
 * Runs the presets window: it opens the window with its controls, keeps the list in step with the
 * presets folder and turns button presses into calls to the preset store. PresetsWindow holds the
 * control handles and rowNames, the preset names in list row order, which SelectedPreset uses to
 * turn the selected row into a name. Each handler reads the selected row or the typed name, calls
 * the store and rebuilds the list. Rebuilding disables the row buttons until OnPresetSelection
 * sees a new selection. Loading also refreshes the main window's settings list and editor, then
 * closes the presets window.
 */
#include "presets/presets_window.h"

#include <optional>

#include "presets/messages.h"
#include "presets/preset_names.h"
#include "presets/preset_store.h"
#include "run/program.h"
#include "ui/editor.h"
#include "ui/settings_list.h"

namespace quorvane::presets {

using platform::MessageAnswer;
using platform::Rect;

namespace {

// Load, Save and Delete act on the selected row, so they are switched together; Create is left as
// it is.
void EnableRowButtons(platform::Toolkit& tk, const PresetsWindow& presets, bool enabled) {
    for (int button : {presets.loadButton, presets.saveButton, presets.deleteButton})
        tk.SetEnabled(button, enabled);
}

// Rebuilds the list from the folder; afterwards no row is selected, so the row buttons wait
// for the user to pick one again.
void RefreshPresetList(run::Program& program, platform::Toolkit& tk, PresetsWindow& presets) {
    // List rows and rowNames are cleared and refilled together, so row i always names rowNames[i].
    tk.ListClear(presets.list);
    presets.rowNames.clear();
    for (const PresetEntry& entry : ListPresets(program.workDir)) {
        tk.ListAddRow(presets.list, {entry.name, entry.date});
        presets.rowNames.push_back(entry.name);
    }
    EnableRowButtons(tk, presets, false);
}

std::optional<std::string> SelectedPreset(platform::Toolkit& tk, const PresetsWindow& presets) {
    const int row = tk.ListSelectedRow(presets.list);
    // A row of -1 (nothing selected) or a row beyond the stored names gives no preset.
    if (row < 0 || row >= static_cast<int>(presets.rowNames.size())) return std::nullopt;
    return presets.rowNames[static_cast<std::size_t>(row)];
}

// With unsaved edits the user chooses: Yes writes them into the preset, No copies the game's
// files as they are, Cancel writes nothing.
void SaveAsUserChooses(run::Program& program, const std::string& name,
                       const platform::MessageBox& question) {
    // Without unsaved changes no question is asked, and the default No copies the game's files as
    // they are.
    MessageAnswer answer = MessageAnswer::No;
    if (catalogue::HasUnsavedChanges(program.catalogue))
        answer = program.services.dialogs.ShowMessage(question);
    // Any other answer, Cancel included, matches neither branch and saves nothing.
    if (answer == MessageAnswer::Yes) SavePresetWithEdits(program, name);
    if (answer == MessageAnswer::No) SavePreset(program, name);
}

}  // namespace

void OpenPresetsWindow(run::Program& program, ui::MainWindow& main, PresetsWindow& presets) {
    platform::Toolkit& tk = main.toolkit;
    // Closing first means reopening never leaves a second window or stale handles behind.
    ClosePresetsWindow(tk, presets);
    presets.window = tk.OpenWindow({"Presets", 490, 346, false, false, false, main.window});
    presets.intro =
        tk.CreateLabel(presets.window, Rect{25, 20, 480, 30},
                       "Use presets to save copies of your configuration for later use.");
    presets.list =
        tk.CreateList(presets.window, Rect{25, 50, 330, 229}, {{"Name", 229}, {"Date", 80}});
    presets.nameField =
        tk.CreateTextField(presets.window, Rect{25, 296, 330, 26}, "New preset", true);
    // Preset names are file names.
    tk.ShowFileNames(presets.list);
    tk.ShowFileNames(presets.nameField);
    presets.loadButton = tk.CreateButton(presets.window, Rect{371, 49, 95, 30}, "Load");
    presets.saveButton = tk.CreateButton(presets.window, Rect{371, 89, 95, 30}, "Save");
    presets.deleteButton = tk.CreateButton(presets.window, Rect{371, 130, 95, 30}, "Delete");
    presets.createButton = tk.CreateButton(presets.window, Rect{371, 294, 95, 30}, "Create");
    // The keyboard goes from the list to the buttons beside it, then to the name and its button.
    tk.SetTabOrder({presets.list, presets.loadButton, presets.saveButton, presets.deleteButton,
                    presets.nameField, presets.createButton});
    tk.SetFocus(presets.list);
    // The list is filled last, once every control exists, and this leaves the row buttons
    // disabled.
    RefreshPresetList(program, tk, presets);
}

void ClosePresetsWindow(platform::Toolkit& toolkit, PresetsWindow& presets) {
    // A zero handle means no window is open; resetting the struct clears every handle and
    // rowNames, so later handlers find no selection.
    if (presets.window != 0) toolkit.CloseWindow(presets.window);
    presets = PresetsWindow{};
}

void OnPresetSelection(ui::MainWindow& main, PresetsWindow& presets, const platform::Event& event) {
    // The buttons are enabled only by an event from the list while a row is selected; an event
    // from any other control disables them.
    const bool rowChosen =
        event.control == presets.list && main.toolkit.ListSelectedRow(presets.list) >= 0;
    EnableRowButtons(main.toolkit, presets, rowChosen);
}

void OnLoadPreset(run::Program& program, ui::MainWindow& main, PresetsWindow& presets) {
    const std::optional<std::string> name = SelectedPreset(main.toolkit, presets);
    // With no selection, or a row that has no name, nothing happens.
    if (!name) return;
    LoadPreset(program, *name);
    // The settings list is rebuilt for the current category so that it shows the loaded values.
    ui::RefreshSettingsList(program, main, program.catalogue.currentCategory);
    // The open setting's controls show the loaded value, as the list does.
    ui::OpenSettingEditor(program, main, program.catalogue.currentSetting - 1);
    main.toolkit.SetEnabled(main.applyButton,
                            true);  // the loaded values can go to the game's files
    // The window closes after a load, while save, create and delete keep it open with a rebuilt
    // list.
    ClosePresetsWindow(main.toolkit, presets);
}

void OnSavePreset(run::Program& program, ui::MainWindow& main, PresetsWindow& presets) {
    const std::optional<std::string> name = SelectedPreset(main.toolkit, presets);
    if (!name) return;
    // Save replaces the selected preset's files under its existing name.
    SaveAsUserChooses(program, *name, SavePresetQuestion());
    RefreshPresetList(program, main.toolkit, presets);
}

void OnCreatePreset(run::Program& program, ui::MainWindow& main, PresetsWindow& presets) {
    platform::Dialogs& dialogs = program.services.dialogs;
    const std::string typed = main.toolkit.Text(presets.nameField);
    // The typed text is checked before a free name is looked for, so an invalid name stops here
    // with a message.
    if (!IsValidPresetName(typed)) {
        dialogs.ShowMessage(InvalidNameMessage());
        return;
    }
    // A numbered variant may come back: with "Night" taken, typing "Night" gives "Night 2", so
    // Create never overwrites an existing preset.
    const std::optional<std::string> name = FreePresetName(program.workDir, typed);
    if (!name) {
        dialogs.ShowMessage(NoFreeNameMessage(typed));
        return;
    }
    SaveAsUserChooses(program, *name, CreatePresetQuestion());
    RefreshPresetList(program, main.toolkit, presets);
}

void OnDeletePreset(run::Program& program, ui::MainWindow& main, PresetsWindow& presets) {
    const std::optional<std::string> name = SelectedPreset(main.toolkit, presets);
    if (!name) return;
    // Any answer other than Yes keeps the preset.
    if (program.services.dialogs.ShowMessage(DeletePresetQuestion(*name)) != MessageAnswer::Yes)
        return;
    DeletePreset(program.workDir, *name);
    main.toolkit.ListSelectRow(presets.list, -1);
    RefreshPresetList(program, main.toolkit, presets);
}

}  // namespace quorvane::presets
