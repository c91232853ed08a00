/*
 * Picks the Proton script Steam would use for the game. GameProton first lists every installed
 * tool as a name and a script. Official Protons come from each library's steamapps/common and are
 * named by ProtonToolName. Hand-added tools come from the root's compatibilitytools.d, under their
 * folder name and any names their vdf gives. It then looks up the name config.vdf maps the game to
 * and returns the first listed tool with that name, else the newest numbered Proton seen while
 * scanning libraries.
 */
#include "install/proton.h"

#include <charconv>
#include <system_error>
#include <vector>

#include "install/vdf.h"
#include "platform/files.h"

namespace fs = std::filesystem;

namespace quorvane::install {

namespace {

// The trailing space is part of the prefix, so "Proton - Experimental" and "Proton Hotfix" pass
// this check but then fail to parse as numbers.
constexpr std::string_view kOfficialPrefix = "Proton ";

struct InstalledTool {
    std::string name;  // Steam's name for it
    fs::path script;
};

// "Proton 9.0" -> {9, 0}; none for a folder that is not a numbered Proton.
std::optional<std::pair<int, int>> ProtonVersion(const std::string& folderName) {
    if (!folderName.starts_with(kOfficialPrefix)) return std::nullopt;
    const std::string_view version = std::string_view(folderName).substr(kOfficialPrefix.size());
    int major = 0, minor = 0;
    const char* end = version.data() + version.size();
    auto [afterMajor, majorError] = std::from_chars(version.data(), end, major);
    // The text after the prefix must be exactly digits, a dot and digits: "Proton 9" fails at the
    // missing dot, and "Proton 9.0 beta" fails because text is left after the minor number.
    if (majorError != std::errc() || afterMajor == end || *afterMajor != '.') return std::nullopt;
    auto [afterMinor, minorError] = std::from_chars(afterMajor + 1, end, minor);
    if (minorError != std::errc() || afterMinor != end) return std::nullopt;
    return std::pair{major, minor};
}

std::vector<fs::path> Subfolders(const fs::path& folder) {
    std::vector<fs::path> folders;
    std::error_code ec;
    // An error opening or advancing the folder stops the scan quietly and keeps the folders found
    // so far; a missing folder gives an empty list.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (platform::QueryPath(it->path()).kind == platform::PathInfo::Kind::Folder)
            folders.push_back(it->path());
    }
    return folders;
}

std::optional<fs::path> ProtonScript(const fs::path& tool) {
    const fs::path script = tool / "proton";
    if (platform::QueryPath(script).kind != platform::PathInfo::Kind::File) return std::nullopt;
    return script;
}

// Tools a user added by hand go by their folder's name, or by the names their
// compatibilitytool.vdf gives them.
void AddCustomTools(const fs::path& root, std::vector<InstalledTool>& tools) {
    for (const fs::path& folder :
         Subfolders(platform::ResolveLetterCase(root / "compatibilitytools.d"))) {
        const std::optional<fs::path> script = ProtonScript(folder);
        if (!script) continue;
        // The folder name is always added, so a mapping by folder name still works when the vdf is
        // missing or unreadable; each name the vdf lists is added beside it with the same script.
        tools.push_back({folder.filename().string(), *script});
        const std::optional<std::string> text = ReadSteamFile(folder / "compatibilitytool.vdf");
        const std::optional<VdfNode> file = text ? ParseVdf(*text) : std::nullopt;
        const VdfNode* list = file ? file->Child("compatibilitytools") : nullptr;
        const VdfNode* named = list ? list->Child("compat_tools") : nullptr;
        if (!named) continue;
        for (const VdfNode& tool : named->children) tools.push_back({tool.key, *script});
    }
}

// The tool name config.vdf maps the game to, or all games; "" when it names none.
std::string MappedToolName(const fs::path& root) {
    const std::optional<std::string> text =
        ReadSteamFile(platform::ResolveLetterCase(root / "config/config.vdf"));
    const std::optional<VdfNode> file = text ? ParseVdf(*text) : std::nullopt;
    const VdfNode* node = file ? &*file : nullptr;
    for (const char* key :
         {"InstallConfigStore", "Software", "Valve", "Steam", "CompatToolMapping"}) {
        // Once a key is missing, node stays null for the remaining keys; Child matches keys
        // without regard to letter case.
        if (node) node = node->Child(key);
    }
    if (!node) return {};
    // The game's own mapping is tried before "0", the entry for all games; an entry whose name is
    // empty or a block falls through to the next.
    for (const char* app : {kGameAppId, "0"}) {
        const VdfNode* entry = node->Child(app);
        const VdfNode* name = entry ? entry->Child("name") : nullptr;
        if (name && !name->isBlock && !name->value.empty()) return name->value;
    }
    return {};
}

}  // namespace

std::string ProtonToolName(const std::string& folderName) {
    if (folderName == "Proton - Experimental") return "proton_experimental";
    if (folderName == "Proton Hotfix") return "proton_hotfix";
    const auto version = ProtonVersion(folderName);
    // A folder that is neither special nor numbered gets "", which GameProton's lookup never
    // matches because it skips an empty mapping.
    if (!version) return {};
    std::string name = "proton_" + std::to_string(version->first);
    if (version->second != 0) name += std::to_string(version->second);
    return name;
}

std::optional<fs::path> GameProton(const SteamSurvey& survey, const fs::path& root) {
    std::vector<InstalledTool> tools;
    std::optional<std::pair<int, int>> newestVersion;
    std::optional<fs::path> newest;
    for (const SteamLibrary& library : survey.libraries) {
        for (const fs::path& folder :
             Subfolders(platform::ResolveLetterCase(library.folder / "steamapps/common"))) {
            const std::optional<fs::path> script = ProtonScript(folder);
            if (!script) continue;
            const std::string folderName = folder.filename().string();
            tools.push_back({ProtonToolName(folderName), *script});
            const auto version = ProtonVersion(folderName);
            // Pairs compare major first, then minor as a number, so 5.13 beats 5.9 and 10.0 beats
            // 9.0; on equal versions the earlier library's copy stays. Experimental, Hotfix and
            // custom tools are never this fallback.
            if (version && (!newestVersion || *version > *newestVersion)) {
                newestVersion = version;
                newest = script;
            }
        }
    }
    AddCustomTools(root, tools);
    const std::string mapped = MappedToolName(root);
    // Tools are searched in list order, library Protons before custom ones, so when two share a
    // name the earlier one's script is returned.
    for (const InstalledTool& tool : tools) {
        if (!mapped.empty() && tool.name == mapped) return tool.script;
    }
    // Also reached when the mapped tool is not installed; null when no numbered Proton was found.
    return newest;
}

}  // namespace quorvane::install
