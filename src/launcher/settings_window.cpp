#include "launcher/settings_window.h"

#include <filesystem>
#include <string>
#include <vector>

#include "discovery/browse_folder.h"
#include "gameconfig/settings_file.h"
#include "launcher/messages.h"
#include "platform/files.h"
#include "run/program.h"

namespace quorvane::launcher {

namespace {

using platform::Rect;

// One path of the window: the file it names (the label above its field and the title of its
// Browse dialog), the dialog's filters and where its field sits.
struct PathRow {
    const char* fileName;
    const char* filters;
    int fieldY;
};

constexpr std::array<PathRow, kPathCount> kPathRows{{
    {run::SlotFileName(1), kConfigFileFilters, 60},
    {run::SlotFileName(2), kConfigFileFilters, 110},
    {run::SlotFileName(3), kConfigFileFilters, 160},
    {"FalloutNV.exe", kExecutableFilters, 250},
}};
constexpr const char* kTitle = "Settings";
constexpr std::size_t kConfigPaths =
    3;  // the first three rows have a label; the executable has its frame

constexpr Rect LabelBox(const PathRow& row) { return {30, row.fieldY - 20, 200, 28}; }
constexpr Rect FieldBox(const PathRow& row) { return {30, row.fieldY, 522, 24}; }
constexpr Rect BrowseBox(const PathRow& row) { return {564, row.fieldY - 2, 66, 27}; }

// The preference that path i of the window edits.
std::string& PathPreference(run::Program& program, std::size_t i) {
    return i < kConfigPaths ? program.prefs.config[static_cast<int>(i) + 1]
                            : program.prefs.gamePath;
}

// True when a path now names another file than `before`, not the same one spelled otherwise (as
// on disk instead of as an earlier version stored it).
bool NamesOtherFiles(const run::Program& program, const run::GameConfigSet& before) {
    for (int slot : run::kSlots) {
        if (program.Native(before[slot]) != program.Native(program.prefs.config[slot])) return true;
    }
    return false;
}

void CloseSettingsWindow(platform::Toolkit& toolkit, SettingsWindow& settings) {
    if (settings.window != 0) toolkit.CloseWindow(settings.window);
    settings = SettingsWindow{};
}

}  // namespace

void OpenSettingsWindow(run::Program& program, platform::Toolkit& toolkit, SettingsWindow& settings,
                        int over) {
    CloseSettingsWindow(toolkit, settings);
    platform::WindowOptions options;
    options.title = kTitle;
    options.clientWidth = 660;
    options.clientHeight = 400;
    options.owner = over;  // stays above the main window and opens centred over it
    const int w = settings.window = toolkit.OpenWindow(options);

    for (std::size_t i = 0; i < kConfigPaths; ++i)
        toolkit.CreateLabel(w, LabelBox(kPathRows[i]), kPathRows[i].fileName);
    toolkit.CreateFrame(w, {20, 18, 620, 181}, "Configuration files");
    toolkit.CreateFrame(w, {20, 226, 620, 88}, "Play -button");
    for (std::size_t i = 0; i < kConfigPaths; ++i) {
        settings.pathFields[i] = toolkit.CreateTextField(
            w, FieldBox(kPathRows[i]), program.OnDisk(PathPreference(program, i)));
        toolkit.ShowFileNames(settings.pathFields[i]);
    }
    for (std::size_t i = 0; i < kConfigPaths; ++i) {
        settings.browseButtons[i] = toolkit.CreateButton(w, BrowseBox(kPathRows[i]), "Browse");
    }
    const std::size_t game = kPathCount - 1;
    settings.pathFields[game] = toolkit.CreateTextField(
        w, FieldBox(kPathRows[game]), program.OnDisk(PathPreference(program, game)));
    toolkit.ShowFileNames(settings.pathFields[game]);
    settings.browseButtons[game] = toolkit.CreateButton(w, BrowseBox(kPathRows[game]), "Browse");
    toolkit.CreateLabel(w, {30, 284, 200, 28}, "When starting the game:");
    settings.applyChangesBox = toolkit.CreateCheckBox(w, {185, 282, 108, 24}, "Apply changes");
    toolkit.SetChecked(settings.applyChangesBox, program.prefs.bpSave == 1);
    settings.exitBox = toolkit.CreateCheckBox(w, {299, 282, 130, 24}, "Exit the Quorvane");
    toolkit.SetChecked(settings.exitBox, program.prefs.bpExit == 1);
    settings.okButton = toolkit.CreateButton(w, {448, 347, 90, 30}, "OK");
    settings.cancelButton = toolkit.CreateButton(w, {550, 347, 90, 30}, "Cancel");
    settings.updateButton = toolkit.CreateButton(w, {20, 347, 130, 30}, "Check for updates");

    // The keyboard visits each path's field and then its Browse button, top to bottom, then
    // the options and the bottom row from left to right.
    std::vector<int> order;
    for (std::size_t i = 0; i < kPathCount; ++i) {
        order.push_back(settings.pathFields[i]);
        order.push_back(settings.browseButtons[i]);
    }
    order.insert(order.end(), {settings.applyChangesBox, settings.exitBox, settings.updateButton,
                               settings.okButton, settings.cancelButton});
    toolkit.SetTabOrder(order);
}

void OnBrowsePath(run::Program& program, platform::Toolkit& toolkit, SettingsWindow& settings,
                  int browseButton) {
    for (std::size_t i = 0; i < kPathCount; ++i) {
        if (settings.browseButtons[i] != browseButton) continue;
        const std::string chosen = program.services.dialogs.ChooseFileToOpen(
            discovery::BrowseFileDialog(program, kPathRows[i].fileName, kPathRows[i].filters,
                                        toolkit.Text(settings.pathFields[i])));
        // A cancelled dialog or a file that cannot be read leaves the field as it was; so does
        // a game file that is not a text settings file, with a message saying why.
        if (chosen.empty()) return;
        const std::filesystem::path native = program.Native(chosen);
        if (i < kConfigPaths &&
            gameconfig::RefuseGameFile(program.services.dialogs, kTitle, chosen, native)) {
            return;
        }
        if (platform::CanOpenForReading(native))
            toolkit.SetText(settings.pathFields[i], program.OnDisk(chosen));
        return;
    }
}

bool OnSettingsOk(run::Program& program, platform::Toolkit& toolkit, SettingsWindow& settings) {
    for (std::size_t i = 0; i < kConfigPaths; ++i) {
        const std::string path = toolkit.Text(settings.pathFields[i]);
        if (!path.empty() && gameconfig::RefuseGameFile(program.services.dialogs, kTitle, path,
                                                        program.Native(path))) {
            return false;
        }
    }
    // Only Fallout.ini is required: the other paths may be empty or name files made later.
    if (!platform::CanOpenForReading(program.Native(toolkit.Text(settings.pathFields[0])))) {
        program.services.dialogs.ShowMessage(CantApplyMessage());
        return false;
    }
    const run::GameConfigSet before = program.prefs.config;
    for (std::size_t i = 0; i < kPathCount; ++i)
        PathPreference(program, i) = program.OnDisk(toolkit.Text(settings.pathFields[i]));
    program.prefs.bpSave = toolkit.IsChecked(settings.applyChangesBox) ? 1 : 0;
    program.prefs.bpExit = toolkit.IsChecked(settings.exitBox) ? 1 : 0;
    run::SaveProgramPrefs(program);
    CloseSettingsWindow(toolkit, settings);
    return NamesOtherFiles(program, before);
}

void OnSettingsCancel(platform::Toolkit& toolkit, SettingsWindow& settings) {
    CloseSettingsWindow(toolkit, settings);
}

}  // namespace quorvane::launcher
