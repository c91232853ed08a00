#include "run/program_folders.h"

#include <string>
#include <system_error>

#include "catalogue/catalogue_files.h"
#include "platform/files.h"

namespace quorvane::run {

namespace fs = std::filesystem;

namespace {

bool HoldsCatalogue(const fs::path& folder) {
    std::error_code ec;
    return !folder.empty() &&
           fs::is_regular_file(platform::NativePath(catalogue::kCategoryIndexPath, folder), ec);
}

// $XDG_DATA_HOME/quorvane, or ~/.local/share/quorvane; the base directory rules ignore a
// relative XDG_DATA_HOME. Empty when HOME is no absolute path either.
fs::path PlayerFolder(platform::Environment& environment) {
    const fs::path dataHome = platform::PathFromProgramText(environment.Get("XDG_DATA_HOME"));
    if (dataHome.is_absolute()) return dataHome / "quorvane";
    const fs::path home = platform::PathFromProgramText(environment.Get("HOME"));
    if (home.is_absolute()) return home / ".local" / "share" / "quorvane";
    return {};
}

}  // namespace

fs::path RunningProgramFile() {
#ifdef __linux__
    std::error_code ec;
    fs::path file = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) return file;
#endif
    return {};
}

ProgramFolders ChooseProgramFolders(const fs::path& current, const fs::path& installedCatalogue,
                                    platform::Environment& environment) {
    if (HoldsCatalogue(current) || !HoldsCatalogue(installedCatalogue)) return {current, current};
    fs::path work = PlayerFolder(environment);
    if (work.empty()) return {current, installedCatalogue};
    // A folder that cannot be made shows up as read-only mode when the preferences are created.
    std::error_code ec;
    fs::create_directories(work, ec);
    return {work, installedCatalogue};
}

}  // namespace quorvane::run
