/*
 * Stores presets as files named "<name>.P<slot>" in the presets folder under the working folder,
 * one for each slot in run::kSlots, and saves, loads, lists and deletes them. Every operation
 * builds its file names through PresetProgramPath, so they all agree on where a preset's files
 * live. A preset is recognised by its slot-1 file alone: ListPresets lists only names found that
 * way, and FreePresetName checks only that file. The run::Program overloads only build a GameFiles
 * from the program and forward to the GameFiles forms.
 */
#include "presets/preset_store.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "gameconfig/read_config.h"
#include "gameconfig/write_config.h"
#include "platform/text.h"
#include "presets/messages.h"
#include "presets/preset_names.h"

namespace quorvane::presets {

namespace fs = std::filesystem;
using gameconfig::GameFiles;

namespace {

// PresetProgramPath gives the backslash form, e.g. name "Night" and slot 2 give kPresetsFolder +
// "\Night.P2"; NativePath resolves that form against workDir.
fs::path PresetFile(const fs::path& workDir, std::string_view name, int slot) {
    return platform::NativePath(PresetProgramPath(name, slot), workDir);
}

// Saving into a fresh installation works: the folder is made when it is missing.
void EnsurePresetsFolder(const fs::path& workDir) {
    // A failure is ignored here and shows up in the copy or write that follows.
    std::error_code ec;
    fs::create_directory(platform::NativePath(kPresetsFolder, workDir), ec);
}

// Orders by the ASCII-uppercased name, so "apple" comes before "Banana"; names equal apart from
// case, such as "ab" and "AB", fall back to byte order and give "AB" first, which keeps the order
// strict.
bool ComesBefore(const PresetEntry& a, const PresetEntry& b) {
    const std::string upperA = platform::ToUpperAscii(a.name);
    const std::string upperB = platform::ToUpperAscii(b.name);
    return upperA != upperB ? upperA < upperB : a.name < b.name;
}

}  // namespace

void SavePreset(GameFiles files, std::string_view name) {
    // Stays false unless some slot's copy succeeds; an invalid name skips the loop, so it also
    // ends in the not-saved message.
    bool anySaved = false;
    if (IsValidPresetName(name)) {
        EnsurePresetsFolder(files.workDir);
        for (int slot : run::kSlots) {  // every slot is tried, whatever the others gave
            // A slot whose native path comes back empty is passed over and does not count as
            // saved.
            const fs::path source = files.Native(files.config[slot]);
            if (!source.empty() &&
                platform::CopyFileOver(source, PresetFile(files.workDir, name, slot),
                                       platform::Attributes::MakeWritable)) {
                anySaved = true;
            }
        }
    }
    if (!anySaved) files.dialogs.ShowMessage(PresetNotSavedMessage());
}

void SavePresetWithEdits(GameFiles files, std::string_view name) {
    if (!IsValidPresetName(name)) {
        files.dialogs.ShowMessage(PresetNotSavedMessage());
        return;
    }
    EnsurePresetsFolder(files.workDir);
    // The set names the preset's files in place of the game's, so the writer puts each slot's
    // values into the preset's file for that slot.
    run::GameConfigSet copies;
    for (int slot : run::kSlots) copies[slot] = PresetProgramPath(name, slot);
    gameconfig::WriteGameConfigSet(files, copies);
}

void LoadPreset(GameFiles files, std::string_view name) {
    // An invalid name returns silently, with no message.
    if (!IsValidPresetName(name)) return;
    run::GameConfigSet paths;
    for (int slot : run::kSlots) paths[slot] = PresetProgramPath(name, slot);
    gameconfig::ReadGameConfigSet(files, paths);
    catalogue::CommitValues(files.catalogue);
}

void DeletePreset(const fs::path& workDir, std::string_view name) {
    if (!IsValidPresetName(name)) return;
    for (int slot : run::kSlots) {
        std::error_code ec;
        // Each removal's error is dropped, so a missing file does not stop the other slots from
        // being removed.
        fs::remove(PresetFile(workDir, name, slot), ec);
    }
}

std::vector<PresetEntry> ListPresets(const fs::path& workDir) {
    std::vector<PresetEntry> entries;
    std::error_code ec;
    // A missing or unreadable folder leaves ec set, so the loop never runs and the list is empty.
    fs::directory_iterator it(platform::NativePath(kPresetsFolder, workDir), ec);
    // increment(ec) is used instead of ++, so an error partway through ends the loop without
    // throwing and keeps the entries already read.
    for (fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        std::error_code kindError;
        // Folders and other entries that are not regular files are skipped, and so is an entry
        // whose kind cannot be read.
        if (!it->is_regular_file(kindError)) continue;
        // A name the program could not have stored (a backslash on Linux, a device name) is
        // not listed, so no operation is ever given one.
        std::optional<std::string> name =
            PresetNameOfFile(platform::ProgramTextFromPath(it->path().filename()));
        if (!name) continue;
        // Without a readable modification time, the date column is left empty.
        const std::optional<platform::LocalDate> date = platform::ModifiedLocalDate(it->path());
        entries.push_back({std::move(*name), date ? FormatPresetDate(*date) : std::string()});
    }
    std::sort(entries.begin(), entries.end(), ComesBefore);
    return entries;
}

std::optional<std::string> FreePresetName(const fs::path& workDir, std::string_view name) {
    // With n = 1 the candidate is the name itself, and n = 3 gives "name 3"; NameCandidate never
    // yields "name 1".
    for (int n = 1; n <= kNameCandidates; ++n) {
        std::string candidate = NameCandidate(name, n);
        // Anything under the name counts as taken, even an unreadable file or a broken link, so
        // that a new preset never replaces or writes through one.
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(PresetFile(workDir, candidate, 1), ec)))
            return candidate;
    }
    // Every one of the kNameCandidates names is taken.
    return std::nullopt;
}

std::string FormatPresetDate(const platform::LocalDate& date) {
    char text[40];
    // Day and month are zero-padded to two digits and the year to four, so day 5, month 11, year
    // 42 give "05.11.0042".
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", date.day, date.month, date.year);
    return text;
}

void SavePreset(run::Program& program, std::string_view name) {
    SavePreset(GameFiles::Of(program), name);
}

void SavePresetWithEdits(run::Program& program, std::string_view name) {
    SavePresetWithEdits(GameFiles::Of(program), name);
}

void LoadPreset(run::Program& program, std::string_view name) {
    LoadPreset(GameFiles::Of(program), name);
}

}  // namespace quorvane::presets
