// Finding the game's three configuration files and its executable on a first run, from the
// installer's hints in SetupInfo.ini and the user's profile folder. Nothing is shown to the user.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "install/setup_info.h"
#include "platform/services.h"
#include "run/program.h"

namespace quorvane::discovery {

// The installer's hints from SetupInfo.ini. Discovery spells a hint absent from the file as
// kNoHint; without the file, each hint is "".
using install::SetupHints;
inline constexpr const char* kNoHint = ":non:";

// A place where a file may be. It counts as found when it can be opened for reading, or, when
// decided by size, when it is a file of more than 5000 bytes (the Steam copy of
// Fallout_default.ini, which exists there as a small stub until the game has been started).
struct Candidate {
    std::string path;
    bool decidedBySize = false;
    bool operator==(const Candidate&) const = default;
};

// The candidates of one slot (1 Fallout.ini, 2 FalloutPrefs.ini, 3 Fallout_default.ini) in the
// order they are tried. Slot 2 also tries the path found for slot 1 (`config1`) with its file
// name swapped.
std::vector<Candidate> ConfigCandidates(int slot, const SetupHints& hints,
                                        std::string_view userProfile, std::string_view config1);

// The executable's candidates, in order: each install hint followed directly by the file name.
std::vector<std::string> ExecutableCandidates(const SetupHints& hints);

// The hints discovery went by, in the order they were tried.
using HintSets = std::vector<SetupHints>;

// The hints the installer would write for what it finds under Steam (its own search, the same
// roots); none when it finds nothing.
std::optional<SetupHints> SteamHints(platform::Environment& environment);

// Reads SetupInfo.ini and fills Config1..Config3 with the first candidate found for each slot,
// setting configMissing for a slot none was found for (its path then stays as it was). Without
// SetupInfo.ini no candidate is tried and all three slots are missing. On Linux and the like,
// the slots SetupInfo.ini's hints (or its absence) leave missing are then looked for with the
// hints of SteamHints. A file found is kept as the system spells it (OnDisk).
HintSets DiscoverConfigFiles(run::Program& program);

// Sets GamePath to the first executable candidate of the hint sets that can be opened for
// reading; otherwise GamePath stays as it was.
void FindGameExecutable(run::Program& program, const HintSets& hints);

}  // namespace quorvane::discovery
