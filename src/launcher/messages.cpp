/*
 * Builds the message boxes and the executable dialog of Play and of the settings window as plain
 * values; showing them is left to the callers. The questions default to Yes and the warnings to
 * Ok.
 */
#include "launcher/messages.h"

#include <string>

namespace quorvane::launcher {

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

platform::MessageBox ExecutableNotFoundQuestion() {
    return {"Play", "The game executable was not found.\nWant to go ahead and find the .exe?",
            MessageIcon::Information, MessageButtons::YesNo, MessageAnswer::Yes};
}

platform::MessageBox ExecutableMissingQuestion() {
    return {
        "Play",
        "The game can't be started. The executable is missing.\nWant to go ahead and find the exe?",
        MessageIcon::Information, MessageButtons::YesNo, MessageAnswer::Yes};
}

platform::FileDialog FindExecutableDialog() {
    return {"Find FalloutNV.exe", "FalloutNV.exe", "Executables | *.exe", 0};
}

std::string StartFailedText(const std::filesystem::path& program) {
    // The failing program's path is written as the platform spells it, and the text also points to
    // starting the game from Steam.
    return "The game could not be started: " + program.string() +
           " did not start.\nCheck that it is there and may be run, or start the game from Steam.";
}

platform::MessageBox PlayProblem(std::string_view text) {
    return {"Play", std::string(text), MessageIcon::Warning, MessageButtons::Ok, MessageAnswer::Ok};
}

platform::MessageBox CantApplyMessage() {
    return {"Error", "Can't apply: The path for Fallout.ini is not correct.", MessageIcon::Warning,
            MessageButtons::Ok, MessageAnswer::Ok};
}

}  // namespace quorvane::launcher
