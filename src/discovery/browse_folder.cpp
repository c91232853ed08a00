/*
 * Chooses the folder a Browse dialog opens in. It tries, in order, the folder of a given file, the
 * folders of the configured slot 1 and slot 2 files, the game's settings folder in the newest
 * Steam Proton prefix, and finally the home folder. FolderOfFile and PrefixSettingsFolder return
 * nullopt at the first step that fails, which moves the search on to the next source.
 */
#include "discovery/browse_folder.h"

#include <filesystem>
#include <optional>

#include "install/steam_scan.h"
#include "platform/files.h"
#include "platform/processes.h"

namespace fs = std::filesystem;

namespace quorvane::discovery {

namespace {

bool IsFolder(const fs::path& path) {
    return platform::QueryPath(path).kind == platform::PathInfo::Kind::Folder;
}

std::optional<fs::path> FolderOfFile(const run::Program& program, std::string_view path) {
    // Only an existing regular file counts; a folder or a missing path gives nullopt, so an empty
    // or stale entry falls through to the next source.
    if (path.empty()) return std::nullopt;
    const fs::path native = program.Native(path);
    if (platform::QueryPath(native).kind != platform::PathInfo::Kind::File) return std::nullopt;
    return native.parent_path();
}

std::optional<fs::path> PrefixSettingsFolder(platform::Environment& environment) {
    const install::SteamSurvey survey =
        install::SurveySteam(install::SteamRootCandidates(environment));
    // Any missing piece ends the search with nullopt: no prefix, no Documents folder, or no
    // settings folder on disk.
    const install::ProtonPrefix* prefix = install::MostRecentPrefix(survey);
    if (!prefix) return std::nullopt;
    const std::optional<fs::path> documents = install::PrefixDocuments(prefix->pfx);
    if (!documents) return std::nullopt;
    const fs::path settings = install::GameSettingsFolder(*documents);
    return IsFolder(settings) ? std::optional(settings) : std::nullopt;
}

}  // namespace

std::string BrowseStartFolder(const run::Program& program, std::string_view current) {
    if (platform::kHostSystem == platform::HostSystem::Windows) return {};
    for (std::string_view known : {current, std::string_view(program.prefs.config[1]),
                                   std::string_view(program.prefs.config[2])}) {
        if (const auto folder = FolderOfFile(program, known))
            return platform::ProgramTextFromPath(*folder);
    }
    if (const auto settings = PrefixSettingsFolder(program.services.environment))
        return platform::ProgramTextFromPath(*settings);
    // The last resort is the HOME variable as the environment returns it.
    return program.services.environment.Get("HOME");
}

platform::FileDialog BrowseFileDialog(const run::Program& program, std::string_view title,
                                      std::string_view filters, std::string_view current) {
    platform::FileDialog dialog{std::string(title), BrowseStartFolder(program, current),
                                std::string(filters), 0};
    dialog.showHidden = platform::kHostSystem == platform::HostSystem::Posix;
    return dialog;
}

}  // namespace quorvane::discovery
