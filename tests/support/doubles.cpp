/*
 * ScriptedDialogs records every message box and file dialog it is shown. It answers from queues
 * the test fills, falling back to the box's default answer or an empty path once a queue runs out.
 */
#include "support/doubles.h"

namespace quorvane::testing {

platform::MessageAnswer ScriptedDialogs::ShowMessage(const platform::MessageBox& box) {
    shownMessages.push_back(box);
    if (answers.empty()) return box.defaultAnswer;
    platform::MessageAnswer answer = answers.front();
    answers.pop_front();
    return answer;
}

std::string ScriptedDialogs::ChooseFileToOpen(const platform::FileDialog& dialog) {
    shownFileDialogs.push_back(dialog);
    if (chosenFiles.empty()) return {};
    std::string path = std::move(chosenFiles.front());
    chosenFiles.pop_front();
    return path;
}

}  // namespace quorvane::testing
