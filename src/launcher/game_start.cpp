/*
 * Decides how Play starts the game executable and returns either a process to start or the text
 * saying what is missing. Nothing is started here. PlanGameStart runs the file directly on
 * Windows, and elsewhere when it is not an .exe. Otherwise the path's place in a Steam library
 * picks one of three routes: asking Steam to start the game, running the .exe under the Proton
 * found for that library's Steam root, or running it with Wine from PATH. Each route ends in Run,
 * which leaves the missing text empty, or in Missing, which leaves the process empty.
 */
#include "launcher/game_start.h"

#include <algorithm>
#include <optional>
#include <system_error>
#include <vector>

#include "install/proton.h"
#include "install/steam_scan.h"
#include "launcher/messages.h"
#include "platform/files.h"
#include "platform/program_search.h"
#include "platform/text.h"

namespace fs = std::filesystem;

namespace quorvane::launcher {

namespace {

// Matched against the lower-cased path, so any letter case of steamapps/common is found; only the
// first occurrence counts.
constexpr std::string_view kSteamLibraryMark = "/steamapps/common/";
constexpr std::string_view kSteamHandlerType = "x-scheme-handler/steam";

// std::transform keeps the length, so positions found in the result are valid in the original
// string, which SteamPlaceOf relies on.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), platform::AsciiLower);
    return lower;
}

// A name without extension gives "" and fails; "GAME.EXE" passes.
bool IsWindowsExecutable(const fs::path& path) {
    return Lower(path.extension().string()) == ".exe";
}

// Where the executable lies in a Steam library: the library and its steamapps folder, as spelled
// in the path. None outside a library.
struct SteamPlace {
    fs::path library;
    fs::path steamapps;
};
std::optional<SteamPlace> SteamPlaceOf(const fs::path& executable) {
    const std::string path = executable.string();
    const std::size_t mark = Lower(path).find(kSteamLibraryMark);
    if (mark == std::string::npos) return std::nullopt;
    // The mark's length minus "/common/" leaves "/steamapps", so this ends just after the
    // steamapps folder's name.
    const std::size_t steamappsEnd =
        mark + kSteamLibraryMark.size() - std::string_view("/common/").size();
    // Example: "/d/Lib/SteamApps/common/FNV/x.exe" gives library "/d/Lib" and steamapps
    // "/d/Lib/SteamApps", cut from the original path so its spelling is kept.
    return SteamPlace{path.substr(0, mark), path.substr(0, steamappsEnd)};
}

std::string Variable(platform::Environment& environment, const char* name,
                     const fs::path& fallback) {
    const std::string value = environment.Get(name);
    // An empty value gives the fallback.
    return value.empty() ? fallback.string() : value;
}

// The folders desktop entries are read from, the Flatpak exports included.
std::vector<fs::path> ApplicationFolders(platform::Environment& environment) {
    // With an empty HOME the paths built from it are relative and are dropped by the absolute
    // check below.
    const fs::path home = environment.Get("HOME");
    std::vector<fs::path> dataFolders{
        Variable(environment, "XDG_DATA_HOME", home / ".local/share")};
    const std::string dirs = Variable(environment, "XDG_DATA_DIRS", "/usr/local/share:/usr/share");
    // Splits on ':'; empty pieces, as in "a::b" or a trailing colon, are skipped, and start <=
    // size lets the last piece be taken.
    for (std::size_t start = 0; start <= dirs.size();) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        if (end > start) dataFolders.emplace_back(dirs.substr(start, end - start));
        start = end + 1;
    }
    dataFolders.push_back(home / ".local/share/flatpak/exports/share");
    dataFolders.push_back("/var/lib/flatpak/exports/share");
    std::vector<fs::path> folders;
    for (const fs::path& data : dataFolders) {
        if (data.is_absolute()) folders.push_back(data / "applications");
    }
    return folders;
}

bool HandlesSteamAddresses(const fs::path& entry) {
    platform::LineReader reader;
    if (!reader.Open(entry)) return false;
    std::string line;
    while (reader.Next(line)) {
        if (!line.starts_with("MimeType=")) continue;
        // Starts after "MimeType=" (nine characters); each ';'-separated type is compared whole,
        // so only the exact steam handler type matches.
        for (std::size_t start = 9; start <= line.size();) {
            std::size_t end = line.find(';', start);
            if (end == std::string::npos) end = line.size();
            if (std::string_view(line).substr(start, end - start) == kSteamHandlerType) return true;
            start = end + 1;
        }
    }
    return false;
}

// True when an installed desktop entry opens steam:// addresses, as Steam's own does.
bool SteamHandlerInstalled(platform::Environment& environment) {
    for (const fs::path& folder : ApplicationFolders(environment)) {
        std::error_code ec;
        // A missing or unreadable folder sets ec, which ends that folder's walk and moves on to
        // the next one.
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            if (it->path().extension() == ".desktop" && HandlesSteamAddresses(it->path()))
                return true;
        }
    }
    return false;
}

GameStart Missing(std::string text) { return {{}, std::move(text)}; }

GameStart Run(fs::path program, std::vector<std::string> arguments, fs::path folder,
              std::vector<std::pair<std::string, std::string>> environment = {}) {
    return {{std::move(program), std::move(arguments), std::move(folder), std::move(environment)},
            ""};
}

GameStart StartThroughSteam(const GameStartFacts& facts, platform::Environment& environment) {
    const std::string path = environment.Get("PATH");
    const bool handler = SteamHandlerInstalled(environment);
    if (handler) {
        if (const auto opener = platform::FindProgram("xdg-open", path))
            return Run(*opener, {kSteamRunAddress}, facts.workingFolder);
    }
    if (const auto steam = platform::FindProgram("steam", path))
        return Run(*steam, {kSteamRunAddress}, facts.workingFolder);
    // When a handler exists, Steam is taken to be installed, so the message names xdg-open as the
    // missing piece.
    return Missing(handler ? kXdgOpenMissing : kSteamMissing);
}

// The Steam root whose library list names `library`; else the first root found.
std::optional<fs::path> RootOfLibrary(const install::SteamSurvey& survey, const fs::path& library) {
    for (const install::SteamLibrary& known : survey.libraries) {
        std::error_code ec;
        // equivalent compares the folders themselves, so other spellings of one folder match; any
        // error counts as no match.
        if (fs::equivalent(known.folder, library, ec)) return known.root;
    }
    if (survey.roots.empty()) return std::nullopt;
    return survey.roots.front();
}

GameStart StartWithProton(const GameStartFacts& facts, const SteamPlace& place,
                          platform::Environment& environment) {
    // The roots and libraries are surveyed again on every start.
    const install::SteamSurvey survey =
        install::SurveySteam(install::SteamRootCandidates(environment));
    const std::optional<fs::path> root = RootOfLibrary(survey, place.library);
    if (!root) return Missing(kSteamMissing);
    const std::optional<fs::path> proton = install::GameProton(survey, *root);
    if (!proton) return Missing(kProtonMissing);
    const fs::path compatData =
        platform::ResolveLetterCase(place.steamapps / "compatdata" / install::kGameAppId);
    // Proton runs the executable with its "run" verb and gets the game's prefix and the Steam root
    // through these two variables.
    return Run(*proton, {"run", facts.executable.string()}, facts.workingFolder,
               {{"STEAM_COMPAT_DATA_PATH", compatData.string()},
                {"STEAM_COMPAT_CLIENT_INSTALL_PATH", root->string()}});
}

GameStart StartWithWine(const GameStartFacts& facts, platform::Environment& environment) {
    const auto wine = platform::FindProgram("wine", environment.Get("PATH"));
    if (!wine) return Missing(kWineMissing);
    GameStart start = Run(*wine, {facts.executable.string()}, facts.workingFolder);
    // The executable's folders are searched first, then the settings file's; with neither,
    // WINEPREFIX stays unset and Wine uses its default prefix.
    fs::path prefix = PrefixHolding(facts.executable);
    if (prefix.empty() && !facts.settingsFile.empty()) prefix = PrefixHolding(facts.settingsFile);
    if (!prefix.empty()) start.process.environment.emplace_back("WINEPREFIX", prefix.string());
    return start;
}

}  // namespace

// Both separators count. "C:\G\x.exe" gives "C:\G\", and "x.exe" gives "", which StartGame
// replaces with its working folder.
std::string_view FolderPart(std::string_view path) {
    const std::size_t last = path.find_last_of("\\/");
    return last == std::string_view::npos ? std::string_view() : path.substr(0, last + 1);
}

fs::path PrefixHolding(const fs::path& path) {
    // Relative paths are refused at once, so the walk below always ends at a root.
    if (!path.is_absolute()) return {};
    // Starts at the parent. For /p/drive_c/G/x.exe it checks /p/drive_c/G, then /p/drive_c, then
    // /p, which holds drive_c.
    for (fs::path folder = path.parent_path();; folder = folder.parent_path()) {
        if (platform::QueryPath(folder / "drive_c").kind == platform::PathInfo::Kind::Folder)
            return folder;
        // The parent of a root is that root, so without this check the loop would not end.
        if (folder == folder.root_path() || folder.empty()) return {};
    }
}

GameStart PlanGameStart(const GameStartFacts& facts, platform::Environment& environment,
                        platform::HostSystem host) {
    if (host == platform::HostSystem::Windows || !IsWindowsExecutable(facts.executable))
        return Run(facts.executable, {}, facts.workingFolder);
    if (const std::optional<SteamPlace> place = SteamPlaceOf(facts.executable)) {
        // Only the game's own executable goes through Steam; any other .exe in a Steam library,
        // such as a loader, runs under Proton.
        if (Lower(facts.executable.filename().string()) == "falloutnv.exe")
            return StartThroughSteam(facts, environment);
        return StartWithProton(facts, *place, environment);
    }
    return StartWithWine(facts, environment);
}

}  // namespace quorvane::launcher
