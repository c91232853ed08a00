/*
 * Builds the setup window and runs it until the user may go on. The constructor lays out a
 * heading, a message chosen from the missing flags, one coloured box per configuration file and a
 * Continue button. Browse stores a picked file and clears its slot's missing flag. Handle then
 * refreshes Continue from program.state.configMissing, the state every part here reads.
 */
#include "discovery/setup_window.h"

#include <string>

#include "discovery/browse_folder.h"
#include "discovery/setup_messages.h"
#include "gameconfig/settings_file.h"
#include "net/report_texts.h"
#include "net/usage_reports.h"
#include "platform/files.h"

namespace quorvane::discovery {

namespace {

using platform::Event;
using platform::EventKind;
using platform::Font;
using platform::Rect;

const Font kHeadingFont{"Verdana", 36};
const Font kMessageFont{"arial", 14};
const Font kSmallFont{"arial", 12};

// Tall enough for three lines of the message font: the longest message wraps onto a third line
// at its width of 450 pixels, which a height of 50 would cut off. Box 1 starts below it.
constexpr int kMessageHeight = 66;

constexpr const char* kTitle = "Quorvane";

const platform::MessageBox kContinueWithoutDefaultIni{
    "Warning",
    "Do you want to continue with a configuration file missing?\nYou may run into issues when "
    "using the "
    "launcher or presets.",
    platform::MessageIcon::Warning, platform::MessageButtons::YesNo, platform::MessageAnswer::No};

}  // namespace

SetupWindow::SetupWindow(run::Program& program, platform::Toolkit& toolkit)
    : program_(program), toolkit_(toolkit) {
    window = toolkit.OpenWindow({kTitle, 640, 420});
    // Each label takes the default font at creation, so the font is set before the label it is
    // for.
    toolkit.SetDefaultFont(kHeadingFont);
    greeting = toolkit.CreateLabel(window, {25, 15, 246, 50}, "Welcome!");
    toolkit.SetDefaultFont(kMessageFont);
    const SetupMessage chosen =
        ChooseSetupMessage(program.state.configMissing, program.state.prefsLoaded);
    // The width comes from the chosen message; 80 plus the height of 66 ends at 146, above box 1
    // at 150.
    message = toolkit.CreateLabel(window, {28, 80, chosen.width, kMessageHeight}, chosen.text);
    CreateFileBox(1, 150);
    CreateFileBox(2, 205);
    CreateFileBox(3, 260);
    continueButton = toolkit.CreateButton(window, {500, 344, 110, 36}, "Continue");
    UpdateContinue();
    // Decided once from the flags at opening; a later successful Browse leaves the note in place.
    if (Missing(3)) {
        note = toolkit.CreateLabel(
            window, {29, 343, 420, 50},
            "Fallout_default.ini is needed if you ever use the game launcher to start "
            "the game. Best to have it just in case.");
        toolkit.SetFont(note, kSmallFont);
    }
}

SetupWindow::~SetupWindow() { toolkit_.CloseWindow(window); }

bool SetupWindow::Missing(int slot) const {
    return program_.state.configMissing[run::SlotIndex(slot)] == 1;
}

void SetupWindow::CreateFileBox(int slot, int y) {
    FileBox& file = boxes[run::SlotIndex(slot)];
    // The container and its label share this colour, which Browse sets to the found colour on
    // success.
    const platform::Rgb colour = Missing(slot) ? kMissingColour : kFoundColour;
    file.box = toolkit_.CreateContainer(window, {29, y, 580, 42}, colour, true);
    file.label =
        toolkit_.CreateLabel(file.box, {10, 8, 180, 30}, run::SlotFileName(slot), false, colour);
    file.browse = toolkit_.CreateButton(file.box, {476, 5, 90, 30}, "Browse");
    toolkit_.SetFont(file.browse, kSmallFont);
    if (Missing(slot)) {
        file.notFound =
            toolkit_.CreateLabel(file.box, {300, 8, 160, 26}, "NOT FOUND", true, kMissingColour);
    }
}

bool SetupWindow::Handle(const Event& event) {
    // Then falls through: a close is not a Control event, so false is returned.
    if (event.kind == EventKind::Close && event.window == window) run::EndProgram(program_);
    if (event.kind != EventKind::Control) return false;
    for (int slot : run::kSlots) {
        if (event.control == boxes[run::SlotIndex(slot)].browse) Browse(slot);
    }
    if (event.control == continueButton && ContinueAccepted()) return true;
    // A Browse may have cleared a missing flag, so the button's state is worked out again after
    // every control event.
    UpdateContinue();
    return false;
}

void SetupWindow::Browse(int slot) {
    const std::string name = run::SlotFileName(slot);
    const std::string chosen = program_.services.dialogs.ChooseFileToOpen(BrowseFileDialog(
        program_, name, name + "|" + name + "|All files|*.*", program_.prefs.config[slot]));
    // An empty answer means no file was chosen; the slot stays as it was.
    if (chosen.empty()) return;
    const std::filesystem::path native = program_.Native(chosen);
    // A refused or unreadable file leaves the path and the missing flag unchanged.
    if (gameconfig::RefuseGameFile(program_.services.dialogs, kTitle, chosen, native) ||
        !platform::CanOpenForReading(native)) {
        return;
    }

    // The path is kept as the system spells it, like a file discovery found.
    program_.prefs.config[slot] = program_.OnDisk(chosen);
    program_.state.configMissing[run::SlotIndex(slot)] = 0;
    FileBox& file = boxes[run::SlotIndex(slot)];
    toolkit_.SetBackground(file.box, kFoundColour);
    toolkit_.SetBackground(file.label, kFoundColour);
    // Zeroed after being destroyed, so a second successful browse of the slot does not destroy it
    // again.
    if (file.notFound != 0) toolkit_.Destroy(file.notFound);
    file.notFound = 0;
}

// The window is never left with Fallout.ini or FalloutPrefs.ini unknown, whatever the event.
bool SetupWindow::ContinueAccepted() {
    if (Missing(1) || Missing(2)) return false;
    if (!Missing(3)) return true;
    // Only Fallout_default.ini is missing: the user decides, and the box's default answer is No.
    return program_.services.dialogs.ShowMessage(kContinueWithoutDefaultIni) ==
           platform::MessageAnswer::Yes;
}

void SetupWindow::UpdateContinue() {
    toolkit_.SetEnabled(continueButton, !Missing(1) && !Missing(2));
}

void RunSetupWindow(run::Program& program, platform::Toolkit& toolkit,
                    const SetupWindowHook& atOpen) {
    // The report goes out before the window opens, with the flags as discovery left them.
    net::SendUsageReport(program, net::MissReportText(program.state.configMissing));
    SetupWindow setup(program, toolkit);
    if (atOpen) atOpen(setup);
    // Nothing in this window is timed, so the loop sleeps until the next event.
    while (!setup.Handle(toolkit.WaitEvent(-1))) {
    }
}

}  // namespace quorvane::discovery
