/*
 * Builds the message boxes and message texts for failures while reading or writing the game's INI
 * files, and for files refused as settings files. Each function only returns a MessageBox value
 * (title, text, icon, buttons); the caller's dialogs show it. The per-slot errors end their text
 * with the slot number. The write failures share WriteError, so they all carry the title "Error",
 * no icon and a single Ok button. SettingsFileProblem gives a sentence naming the file, which
 * FileLeftAsItIsMessage or GameFileRefusedMessage then wrap with what happens next.
 */
#include "gameconfig/messages.h"

#include <string>

namespace quorvane::gameconfig {

using platform::MessageBox;
using platform::MessageButtons;
using platform::MessageIcon;

namespace {

// The slot number is appended directly after `text`, so each caller's text ends with its code and
// a hyphen; slot 2 with the QZ06 text gives "...Error code: QZ06-2".
MessageBox WriteError(const std::string& text, int slot) {
    return {"Error", text + std::to_string(slot), MessageIcon::None, MessageButtons::Ok};
}

}  // namespace

// Unlike the write errors, this one is a warning with an exclamation icon.
MessageBox ConfigUnreadableMessage(int slot) {
    return {"Warning",
            "Unable to open the configuration file.\nIf you save, you may break your configuration "
            "files.\n\nError code: QZ04-" +
                std::to_string(slot),
            MessageIcon::Exclamation, MessageButtons::Ok};
}

MessageBox WorkFileUnwritableMessage(int slot) {
    return WriteError("Unable to write the file. Changes can't be saved.\nError code: QZ05B-",
                      slot);
}

MessageBox DestinationUnwritableMessage(int slot) {
    return WriteError("Unable to overwrite the file. Changes can't be saved.\nError code: QZ06-",
                      slot);
}

MessageBox SourceUnreadableMessage(int slot) {
    return WriteError("Unable to save.\nError code: QZ08-", slot);
}

// Each name goes on its own line below the heading; with no names, only the heading and the
// closing line remain.
MessageBox SettingsNotSavedMessage(const std::vector<std::string>& names) {
    std::string text =
        "These changes were not saved: none of the game's INI files holds their key, and the "
        "program does not know which section of Fallout.ini to add it to.\n";
    for (const std::string& name : names) text += "\n" + name;
    text += "\n\nThey stay marked as changed.";
    return {"Apply", text, MessageIcon::Exclamation, MessageButtons::Ok};
}

// `shown` is wrapped in double quotes. Any kind other than the three named here falls to the
// generic "cannot be read." sentence.
std::string SettingsFileProblem(std::string_view shown, platform::SettingsFileKind kind) {
    using Kind = platform::SettingsFileKind;
    const std::string name = "\"" + std::string(shown) + "\"";
    switch (kind) {
        case Kind::NotRegular: return name + " is not a regular file: it is a device or a pipe.";
        case Kind::Binary: return name + " is not a text file: it holds binary data.";
        case Kind::WideEncoding:
            return name +
                   " is stored as UTF-16 or UTF-32 text; the game's settings files are 8-bit text.";
        default: return name + " cannot be read.";
    }
}

MessageBox FileLeftAsItIsMessage(const std::string& problem) {
    return {"Error", problem + "\nThe file was left as it is. Changes to it can't be saved.",
            MessageIcon::Exclamation, MessageButtons::Ok};
}

// The title is the caller's window title rather than a fixed one, so the message belongs to the
// window that refused the file.
MessageBox GameFileRefusedMessage(std::string_view windowTitle, const std::string& problem) {
    return {std::string(windowTitle), problem + "\nPlease choose the game's own settings file.",
            MessageIcon::Exclamation, MessageButtons::Ok};
}

}  // namespace quorvane::gameconfig
