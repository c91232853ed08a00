/*
 * Reads the game's INI files into the catalogue. ReadGameConfig reads a file whole and sets the
 * special settings' defaults. It then passes each line through the ReadingSequence's KeyIndex, and
 * every setting the line names takes the line's value; FinishFile then turns the mouse marker into
 * the game default. ReadGameConfigSet shares one ReadingSequence across slots 3, 2 and 1. As a
 * result, a later file overrides an earlier one, and a special setting found earlier is not reset.
 * The sequence's source decides whether the on-disk values are set too.
 */
#include "gameconfig/read_config.h"

#include <algorithm>
#include <optional>
#include <string>

#include "catalogue/decimal.h"
#include "gameconfig/ini_line.h"
#include "gameconfig/ini_text.h"
#include "gameconfig/messages.h"
#include "gameconfig/settings_file.h"
#include "platform/files.h"

namespace quorvane::gameconfig {

using catalogue::Catalogue;
using catalogue::Setting;
using catalogue::SettingRef;

namespace {

// The value the mouse setting holds while a file is read and has not named its key.
constexpr float kMouseNotFound = -1;

// Current and saved always take the value; onDisk only does when reading the game files
// themselves. A preset's copies therefore change what is edited but not what the files are known
// to hold.
void SetValue(Setting& setting, float value, bool onDisk) {
    setting.current = value;
    setting.saved = value;
    if (onDisk) setting.onDisk = value;
}

// Every setting whose key the line names takes the line's value.
void TakeValues(Catalogue& catalogue, int slot, std::string_view line, ReadingSequence& sequence) {
    // An empty result returns before the value is parsed, which is the case for most lines that
    // pass MayNameKey.
    auto matches = sequence.index().FindInLine(line);
    if (matches.empty()) return;
    // The value is parsed once for all matches, as several settings may share a key.
    const float value = catalogue::ReadDecimal(LineValue(line));
    for (SettingRef ref : matches) {
        // A special setting is neither set nor noted as found from slot 3, so it keeps the start
        // value ApplySpecialDefaults gave it.
        if (slot == 3 && sequence.IsSpecial(ref)) continue;
        SetValue(catalogue.At(ref.category, ref.setting), value, sequence.gameFiles());
        // Once noted, the next file's ApplySpecialDefaults leaves this setting alone.
        sequence.NoteValueFound(ref);
    }
}

}  // namespace

// The index is built once for the whole sequence. Field of view and gore start at the game's
// defaults, and the mouse setting starts at the -1 marker.
ReadingSequence::ReadingSequence(const Catalogue& catalogue, Source source)
    : index_(catalogue, KeyIndex::Purpose::Reading),
      gameFiles_(source == Source::GameFiles),
      specials_{Special{catalogue.fovSetting, kDefaultFov},
                Special{catalogue.goreSetting, kDefaultGore},
                Special{catalogue.mouseSetting, kMouseNotFound}} {}

// This runs before each file. A special no earlier file has given a value is set again, and one
// whose ref the catalogue cannot find is skipped.
void ReadingSequence::ApplySpecialDefaults(Catalogue& catalogue) const {
    for (const Special& special : specials_) {
        Setting* setting = catalogue.Find(special.ref);
        if (setting && !special.found) SetValue(*setting, special.startValue, gameFiles_);
    }
}

void ReadingSequence::NoteValueFound(SettingRef ref) {
    for (Special& special : specials_) {
        // An absent ref never counts as found.
        if (special.ref.Present() && special.ref == ref) special.found = true;
    }
}

bool ReadingSequence::IsSpecial(SettingRef ref) const {
    return std::any_of(specials_.begin(), specials_.end(), [&](const Special& special) {
        return special.ref.Present() && special.ref == ref;
    });
}

// Any -1 left after the file becomes kDefaultMouse, whether it is the marker or a -1 read from a
// line.
void ReadingSequence::FinishFile(Catalogue& catalogue) const {
    Setting* mouse = catalogue.Find(catalogue.mouseSetting);
    if (mouse && mouse->current == kMouseNotFound) SetValue(*mouse, kDefaultMouse, gameFiles_);
}

void ReadGameConfig(const GameFiles& files, int slot, std::string_view path,
                    ReadingSequence& sequence) {
    // An empty `path` means the slot's configured path.
    const std::string programPath(path.empty() ? std::string_view(files.config[slot]) : path);
    // The whole file at once: one read, and lines that are views of it.
    const std::optional<std::string> bytes = ReadSettingsFile(files.Native(programPath));
    // Defaults are applied only after a successful read, so an unreadable file leaves every value
    // untouched.
    if (!bytes) {
        // Fallout_default.ini is often absent and never needed.
        if (slot != 3) files.dialogs.ShowMessage(ConfigUnreadableMessage(slot));
        return;
    }
    Catalogue& catalogue = files.catalogue;
    // Defaults go in before the lines, so that a line of this file overrides them.
    sequence.ApplySpecialDefaults(catalogue);
    // The few lines that may name a key are looked at out of the loop, which stays small.
    ForEachLine(WithoutByteOrderMark(*bytes), [&](const TextLine& line) {
        if (sequence.index().MayNameKey(line.text))
            TakeValues(catalogue, slot, line.text, sequence);
    });
    sequence.FinishFile(catalogue);
}

void ReadGameConfig(const GameFiles& files, int slot, std::string_view path) {
    ReadingSequence sequence(files.catalogue, path.empty() ? ReadingSequence::Source::GameFiles
                                                           : ReadingSequence::Source::Copies);
    ReadGameConfig(files, slot, path, sequence);
}

void ReadGameConfig(run::Program& program, int slot, std::string_view path) {
    ReadGameConfig(GameFiles::Of(program), slot, path);
}

void ReadGameConfigSet(const GameFiles& files, const run::GameConfigSet& paths) {
    // Only when all three paths are empty do the values count as the game files. One given path
    // makes every slot count as copies, including the slots read from configured paths.
    const bool gameFiles = paths[1].empty() && paths[2].empty() && paths[3].empty();
    ReadingSequence sequence(files.catalogue, gameFiles ? ReadingSequence::Source::GameFiles
                                                        : ReadingSequence::Source::Copies);
    // Slot 1 is read last, so its lines win.
    for (int slot : {3, 2, 1}) ReadGameConfig(files, slot, paths[slot], sequence);
}

void ReadGameConfigSet(run::Program& program, const run::GameConfigSet& paths) {
    ReadGameConfigSet(GameFiles::Of(program), paths);
}

}  // namespace quorvane::gameconfig
