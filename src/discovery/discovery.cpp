/*
 * Fills in the paths of the game's settings files and executable from hint sets: the values in
 * SetupInfo.ini and, on Posix while files are still missing, hints planned from a Steam survey.
 * For each set, SearchMissingSlots tries the ConfigCandidates of every slot still marked missing
 * and stores the first one that exists, so a later set never replaces an earlier find.
 * DiscoverConfigFiles must run before FindGameExecutable, which tries each returned set's
 * executable candidates in the same order.
 */
#include "discovery/discovery.h"

#include "discovery/hint_paths.h"
#include "install/setup_hints.h"
#include "install/setup_info.h"
#include "install/steam_scan.h"
#include "platform/files.h"
#include "platform/prefs_file.h"
#include "platform/processes.h"

namespace quorvane::discovery {

namespace {

constexpr const char* kGameFolder = "My Games\\FalloutNV\\";
constexpr const char* kSteamDefaultIni =
    "steamapps\\common\\fallout new vegas\\fallout_default.ini";
constexpr const char* kDefaultIni = "fallout_default.ini";
constexpr const char* kExecutable = "FalloutNV.exe";
// For candidates decided by size, Found takes only a regular file larger than 5000 bytes; a
// 4000-byte default ini at the Steam path counts as not found.
constexpr std::uintmax_t kSteamStubMaxBytes = 5000;

// A hint as discovery spells it into a path.
std::string Hint(const std::optional<std::string>& hint) { return hint.value_or(kNoHint); }

bool Found(const run::Program& program, const Candidate& candidate) {
    const auto path = program.Native(candidate.path);
    if (!candidate.decidedBySize) return platform::CanOpenForReading(path);
    const platform::PathInfo info = platform::QueryPath(path);
    return info.kind == platform::PathInfo::Kind::File && info.size > kSteamStubMaxBytes;
}

// Looks for each slot still missing with `hints`; a slot found is no longer missing.
void SearchMissingSlots(run::Program& program, const SetupHints& hints) {
    const std::string userProfile = program.services.environment.Get("USERPROFILE");
    for (int slot : run::kSlots) {
        // A nonzero entry marks the slot as unfound; entries already zero are skipped, so a later
        // hint set cannot override an earlier find.
        std::int32_t& missing = program.state.configMissing[run::SlotIndex(slot)];
        if (missing == 0) continue;
        for (const Candidate& candidate :
             ConfigCandidates(slot, hints, userProfile, program.prefs.config[1])) {
            if (!Found(program, candidate)) continue;
            // The first existing candidate wins and is stored in its on-disk spelling.
            program.prefs.config[slot] = program.OnDisk(candidate.path);
            missing = 0;
            break;
        }
    }
}

}  // namespace

std::vector<Candidate> ConfigCandidates(int slot, const SetupHints& hints,
                                        std::string_view userProfile, std::string_view config1) {
    // Slot 3 is the default ini: the Steam install is tried first, judged by size, then the two
    // install paths.
    if (slot == 3) {
        return {{Sep(Normalise(Hint(hints.steamPath))) + kSteamDefaultIni, true},
                {Sep(Hint(hints.installPath)) + kDefaultIni},
                {Sep(Hint(hints.installPath2)) + kDefaultIni}};
    }
    const std::string tail = std::string(kGameFolder) + run::SlotFileName(slot);
    std::vector<Candidate> candidates = {
        {Folder(Sep(Normalise(Hint(hints.iniLocation))), "Documents") + tail},
        {Folder(Sep(userProfile), "Documents") + tail},
        {Folder(Sep(userProfile), "My Documents") + tail},
    };
    // Config1 is spelled with "\\" as written in a hint, or with "/" as found on disk.
    if (slot == 2) {
        // Slot 2 falls back to slot 1's file with fallout.ini replaced, ignoring case, by
        // falloutprefs.ini under either separator. For example, ...\FalloutNV\Fallout.ini becomes
        // ...\FalloutNV\falloutprefs.ini. config1 is read as it stands when slot 2 is searched.
        candidates.push_back({ReplaceIgnoringCase(
            ReplaceIgnoringCase(config1, "\\fallout.ini", "\\falloutprefs.ini"), "/fallout.ini",
            "/falloutprefs.ini")});
    }
    return candidates;
}

std::vector<std::string> ExecutableCandidates(const SetupHints& hints) {
    return {Hint(hints.installPath) + kExecutable, Hint(hints.installPath2) + kExecutable};
}

std::optional<SetupHints> SteamHints(platform::Environment& environment) {
    SetupHints found =
        install::PlanSetupHints(install::SurveySteam(install::SteamRootCandidates(environment)))
            .hints;
    if (!found.Any()) return std::nullopt;
    return found;
}

HintSets DiscoverConfigFiles(run::Program& program) {
    HintSets sets;
    // All three slots start out missing, so each discovery searches again from scratch.
    program.state.configMissing = {1, 1, 1};
    platform::PrefsFile setupInfo;
    const bool hinted = setupInfo.Open(program.Native(install::kSetupInfoFileName));
    if (hinted) {
        setupInfo.SelectGroup(install::kSetupInfoGroup);
        SetupHints& read = sets.emplace_back();
        for (const install::SetupInfoKey& key : install::kSetupInfoKeys) {
            std::string value = setupInfo.ReadString(key.key, kNoHint);
            // A missing key reads as kNoHint and leaves its hint unset; Hint later spells an unset
            // hint as kNoHint.
            if (value != kNoHint) read.*key.hint = std::move(value);
        }
        setupInfo.Close();
        SearchMissingSlots(program, sets.back());
    }
    // Installed from a package, built from source or moved, the program has no SetupInfo.ini
    // (or an outdated one), but the game is where Steam put it.
    if (platform::kHostSystem == platform::HostSystem::Posix && program.state.AnyConfigMissing()) {
        if (std::optional<SetupHints> steam = SteamHints(program.services.environment)) {
            sets.push_back(*steam);
            SearchMissingSlots(program, sets.back());
        }
    }
    // Without SetupInfo.ini the executable is still looked for in the working folder.
    if (!hinted) sets.push_back(SetupHints{"", "", "", ""});
    return sets;
}

void FindGameExecutable(run::Program& program, const HintSets& hints) {
    for (const SetupHints& set : hints) {
        for (const std::string& candidate : ExecutableCandidates(set)) {
            // Sets are tried in the order discovery returned them, SetupInfo.ini before Steam;
            // when none opens, gamePath keeps its previous value.
            if (platform::CanOpenForReading(program.Native(candidate))) {
                program.prefs.gamePath = program.OnDisk(candidate);
                return;
            }
        }
    }
}

}  // namespace quorvane::discovery
