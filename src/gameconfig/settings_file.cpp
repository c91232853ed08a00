#include "gameconfig/settings_file.h"

#include <string>

#include "gameconfig/messages.h"
#include "platform/file_bytes.h"

namespace quorvane::gameconfig {

namespace fs = std::filesystem;
using platform::SettingsFileKind;

namespace {

// A kind that is there but must not be touched as text.
bool Refused(SettingsFileKind kind) {
    return kind != SettingsFileKind::Text && kind != SettingsFileKind::Missing;
}

}  // namespace

std::optional<std::string> ReadSettingsFile(const fs::path& path) {
    // Read once and judged on the bytes read: ReadFileBytes opens regular files only.
    std::optional<std::string> bytes = platform::ReadFileBytes(path);
    if (!bytes || platform::KindOfSettingsText(*bytes) != SettingsFileKind::Text)
        return std::nullopt;
    return bytes;
}

bool RefuseGameFile(platform::Dialogs& dialogs, std::string_view windowTitle,
                    std::string_view shown, const fs::path& native) {
    const SettingsFileKind kind = platform::InspectSettingsFile(native);
    if (!Refused(kind)) return false;
    dialogs.ShowMessage(GameFileRefusedMessage(windowTitle, SettingsFileProblem(shown, kind)));
    return true;
}

bool RefuseUnsafeGameFile(const GameFiles& files, int slot) {
    const std::string_view shown = files.config[slot];
    const SettingsFileKind kind = platform::InspectSettingsFile(files.Native(shown));
    if (!Refused(kind)) return false;
    files.dialogs.ShowMessage(FileLeftAsItIsMessage(SettingsFileProblem(shown, kind)));
    return true;
}

}  // namespace quorvane::gameconfig
