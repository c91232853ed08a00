// The message boxes of reading and writing the game's INI files, word for word. Each error text
// ends with the slot number of the file concerned.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/dialogs.h"
#include "platform/files.h"

namespace quorvane::gameconfig {

platform::MessageBox ConfigUnreadableMessage(int slot);       // QZ04: reading slot 1 or 2
platform::MessageBox WorkFileUnwritableMessage(int slot);     // QZ05B
platform::MessageBox DestinationUnwritableMessage(int slot);  // QZ06
platform::MessageBox SourceUnreadableMessage(int slot);       // QZ08: writing
// After a write: the settings (by name) that no file holds and that had no section to go into.
platform::MessageBox SettingsNotSavedMessage(const std::vector<std::string>& names);

// Why a file that is there cannot serve as a game settings file, naming it as `shown`.
std::string SettingsFileProblem(std::string_view shown, platform::SettingsFileKind kind);
// Apply met such a file and left it as it is.
platform::MessageBox FileLeftAsItIsMessage(const std::string& problem);
// A window in which the user names the game files refuses such a file.
platform::MessageBox GameFileRefusedMessage(std::string_view windowTitle,
                                            const std::string& problem);

}  // namespace quorvane::gameconfig
