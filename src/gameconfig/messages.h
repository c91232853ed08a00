// The message boxes of reading and writing the game's INI files, word for word. Each error text
// ends with the slot number of the file concerned.
#pragma once

#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace quorvane::gameconfig {

platform::MessageBox ConfigUnreadableMessage(int slot);       // QZ04: reading slot 1 or 2
platform::MessageBox WorkFileUnwritableMessage(int slot);     // QZ05B
platform::MessageBox DestinationUnwritableMessage(int slot);  // QZ06
platform::MessageBox SourceUnreadableMessage(int slot);       // QZ08: writing
// After a write: the settings (by name) that no file holds and that had no section to go into.
platform::MessageBox SettingsNotSavedMessage(const std::vector<std::string>& names);

}  // namespace quorvane::gameconfig
