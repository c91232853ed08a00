// The dispatch table: which part of the program owns which control's events.
#include <functional>
#include <vector>

#include "launcher/launcher.h"
#include "net/update_check.h"
#include "presets/presets_window.h"
#include "shell/event_loop.h"
#include "shell/game_file_changes.h"
#include "ui/commands.h"
#include "ui/editor.h"

namespace quorvane::shell {

namespace {

using platform::EventType;

// These are the accept filters of the table: a route handles an event only when its filter passes
// the event's type, and AnyType takes every type.
bool AnyType(EventType) { return true; }
bool ChangeOnly(EventType type) { return type == EventType::Change; }
bool LeftClickOnly(EventType type) { return type == EventType::LeftClick; }
// The picture toggles on every event of its control except the start of a drag.
bool NotDragStart(EventType type) { return type != EventType::DragStart; }

// The check runs in the background with its button disabled until the answer is in. The
// button is looked up when the answer comes: the settings window may have been closed, or
// closed and opened again, meanwhile.
void StartUpdateCheck(run::Program& program, Windows& windows) {
    platform::Toolkit& tk = windows.main.toolkit;
    launcher::SettingsWindow& settings = windows.settings;
    tk.SetEnabled(settings.updateButton, false);
    // settings.window is checked when the answer arrives, not now. A closed settings window has 0
    // there, so its button is left alone.
    net::CheckForUpdates(program, [&tk, &settings] {
        if (settings.window != 0) tk.SetEnabled(settings.updateButton, true);
    });
}

// One row of the dispatch table. A row whose control is 0 matches nothing, because
// DispatchControlEvent skips it.
struct Route {
    int control;
    bool (*accepts)(EventType);
    std::function<void()> handle;
};

// The table is built afresh for each event, so it reads the control numbers as they are now; a
// window closed since the last event has 0 in its fields. The lambdas capture locals and the event
// by reference, so they are valid only while this dispatch runs.
std::vector<Route> Routes(run::Program& program, Windows& windows, const platform::Event& event) {
    ui::MainWindow& main = windows.main;
    launcher::SettingsWindow& settings = windows.settings;
    presets::PresetsWindow& presetsWindow = windows.presets;
    platform::Toolkit& tk = main.toolkit;
    return {
        {main.settingsList, ChangeOnly, [&] { ui::OnListSelection(program, main); }},
        {main.valueControl1, AnyType, [&] { ui::OnValueControlEvent(program, main, event); }},
        {main.valueControl2, AnyType, [&] { ui::OnValueControlEvent(program, main, event); }},
        {main.pictureView, NotDragStart, [&] { ui::TogglePicture(program, main); }},
        {main.applyButton, AnyType, [&] { ui::ApplyChanges(program, main); }},
        {main.presetsButton, AnyType,
         [&] { presets::OpenPresetsWindow(program, main, presetsWindow); }},
        {main.playButton, LeftClickOnly, [&] { launcher::PlayGame(program, main); }},
        {main.settingsButton, AnyType,
         [&] { launcher::OpenSettingsWindow(program, tk, settings, main.window); }},
        {presetsWindow.list, AnyType,
         [&] { presets::OnPresetSelection(main, presetsWindow, event); }},
        {presetsWindow.nameField, AnyType,
         [&] { presets::OnPresetSelection(main, presetsWindow, event); }},
        {presetsWindow.loadButton, AnyType,
         [&] { presets::OnLoadPreset(program, main, presetsWindow); }},
        {presetsWindow.saveButton, AnyType,
         [&] { presets::OnSavePreset(program, main, presetsWindow); }},
        {presetsWindow.createButton, AnyType,
         [&] { presets::OnCreatePreset(program, main, presetsWindow); }},
        {presetsWindow.deleteButton, AnyType,
         [&] { presets::OnDeletePreset(program, main, presetsWindow); }},
        {settings.browseButtons[0], AnyType,
         [&] { launcher::OnBrowsePath(program, tk, settings, event.control); }},
        {settings.browseButtons[1], AnyType,
         [&] { launcher::OnBrowsePath(program, tk, settings, event.control); }},
        {settings.browseButtons[2], AnyType,
         [&] { launcher::OnBrowsePath(program, tk, settings, event.control); }},
        {settings.browseButtons[3], AnyType,
         [&] { launcher::OnBrowsePath(program, tk, settings, event.control); }},
        {settings.okButton, AnyType,
         [&] {
             // Only an OK that returns true makes the program watch and reread the game files.
             // Cancel, or OK returning false, leaves the watch unchanged.
             if (launcher::OnSettingsOk(program, tk, settings))
                 OnGameFilesRenamed(program, windows);
         }},
        {settings.cancelButton, AnyType, [&] { launcher::OnSettingsCancel(tk, settings); }},
        {settings.updateButton, AnyType, [&] { StartUpdateCheck(program, windows); }},
    };
}

}  // namespace

void DispatchControlEvent(run::Program& program, Windows& windows, const platform::Event& event) {
    ui::MainWindow& main = windows.main;
    // Category buttons are matched by index up to categoryCount. A match switches the category
    // without returning, so the table is still searched for the same control.
    for (int i = 0; i < program.catalogue.categoryCount; ++i) {
        if (event.control == main.categoryButtons[static_cast<std::size_t>(i)])
            ui::SwitchCategory(program, main, i);
    }
    for (const Route& route : Routes(program, windows, event)) {
        // The first matching row handles the event and the search stops. For example, a DragStart
        // on pictureView fails NotDragStart, no other row names that control, and nothing happens.
        if (route.control != 0 && route.control == event.control && route.accepts(event.type)) {
            route.handle();
            return;
        }
    }
}

}  // namespace quorvane::shell
