#include "gameconfig/write_config.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "catalogue/decimal.h"
#include "gameconfig/ini_line.h"
#include "gameconfig/ini_text.h"
#include "gameconfig/key_index.h"
#include "gameconfig/messages.h"
#include "gameconfig/number_text.h"
#include "gameconfig/settings_file.h"
#include "gameconfig/special_lines.h"
#include "platform/files.h"
#include "platform/work_files.h"

namespace quorvane::gameconfig {

using catalogue::Catalogue;
using catalogue::Setting;
using catalogue::SettingKind;
using catalogue::SettingRef;
namespace fs = std::filesystem;

namespace {

// A key line split around its value: the value stands after the first "=" and the blanks that
// follow it, up to the next blank or ";". What follows the value, such as a comment, is kept
// when the value is rewritten.
struct ValuePlace {
    std::string_view value;
    std::string_view after;
};

ValuePlace PlaceOfValue(std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return {};
    const std::string_view rest = line.substr(equals + 1);
    const std::size_t begin = std::min(rest.find_first_not_of(" \t"), rest.size());
    const std::size_t end = std::min(rest.find_first_of(" \t;", begin), rest.size());
    if (begin == end) return {{}, rest};
    return {rest.substr(begin, end - begin), rest.substr(end)};
}

// Decimals of a float written back: as many as the old value had after its first "." (up to
// any further "."), at least 2, so that a hand-tuned 0.7200 stays 4 decimals long.
int DecimalsOf(std::string_view oldValue) {
    std::size_t count = 0;
    if (std::size_t point = oldValue.find('.'); point != std::string_view::npos) {
        std::string_view after = oldValue.substr(point + 1);
        count = std::min(after.find('.'), after.size());
    }
    return static_cast<int>(MaxFloat(static_cast<float>(count), 2.0f));
}

// A float with the old value's decimals, and more where the value needs them to read back as
// itself: 0.0025 over an old 0.002 is written 0.0025, not 0.002.
std::string FloatText(float value, std::string_view oldValue) {
    // Enough for the exact digits of any float that is not vanishingly small.
    constexpr int kMostDecimals = 60;
    int decimals = DecimalsOf(oldValue);
    std::string text = FormatFixed(value, decimals);
    while (std::isfinite(value) && catalogue::ReadDecimal(text) != value &&
           decimals < kMostDecimals) {
        text = FormatFixed(value, ++decimals);
    }
    return text;
}

// A whole number as written. Beyond 2^24 a float no longer holds every integer: when the
// file's own digits stand for the value there, they are kept, so that a colour such as
// uHUDColor=4290134783 does not turn into 4290134784 when it is written again.
std::string WholeText(float value, std::string_view oldValue) {
    constexpr float kExactIntegers = 16777216.0f;  // 2^24
    if (std::fabs(value) > kExactIntegers && std::isfinite(value)) {
        const std::size_t sign = oldValue.starts_with('-') ? 1 : 0;
        const std::string_view digits =
            oldValue.substr(0, oldValue.find_first_not_of("0123456789", sign));
        if (digits.size() > sign && catalogue::ReadDecimal(digits) == value)
            return std::string(digits);
    }
    return FormatWhole(value);
}

std::string ValueText(const Setting& setting, std::string_view oldValue) {
    const float value = setting.current;
    switch (setting.kind) {
        case SettingKind::OnOff:
            return value == 0 || value == 1 ? FormatWhole(value) : FormatFixed(value, 1);
        case SettingKind::Float: return FloatText(value, oldValue);
        default: return WholeText(value, oldValue);
    }
}

// The line of a setting being written, in place of `oldLine` (empty for a line to add): the
// key as the catalogue spells it, "=", the new value, and whatever followed the old value.
std::string RewrittenLine(const Setting& setting, std::string_view oldLine) {
    const ValuePlace old = PlaceOfValue(oldLine);
    std::string line = setting.iniKey + "=" + ValueText(setting, old.value);
    line.append(old.after);
    return line;
}

bool Contains(const std::vector<SettingRef>& refs, SettingRef ref) {
    return std::find(refs.begin(), refs.end(), ref) != refs.end();
}

// The work folder: private to the user inside the system's temporary folder, or the program's
// Data folder when the system has none. Empty when neither can be had.
fs::path WorkFolder(const GameFiles& files) {
    const fs::path temp = platform::SystemTempFolder(files.environment);
    return temp.empty() ? files.Native("Data\\") : platform::PrivateWorkFolder(temp);
}

// One write of the settings being written into the three game files, or into copies of them.
// What the files hold is looked at first, to plan where keys no file holds go; each slot is
// written at most once.
class ConfigWrite {
public:
    // `writes`: the slots this write may write; the other files are only looked at.
    ConfigWrite(const GameFiles& files, run::BySlot<bool> writes);

    // Writes the slot's file into `destination` (empty: the file itself). Failures are shown.
    void WriteSlot(int slot, std::string_view destination);
    // Each setting written into every file meant to hold it takes onDisk := current.
    void ConfirmWritten();
    // Settings no file holds and no section is known for: not written anywhere. Known when every
    // slot is written; a write of one slot looks at the other files only as far as it needs.
    const std::vector<SettingRef>& unsaved() const { return unsaved_; }

private:
    // A setting added to Fallout.ini at the end of a section.
    struct Addition {
        SettingRef setting;
        std::string section;
        std::vector<std::string> lines;
    };
    // A line naming a key being written: counted from 0, as IniText counts them, and where its
    // text stands in the file's bytes.
    struct KeyLine {
        std::size_t index;
        std::size_t offset;
        std::size_t size;
    };
    // The text after each pass: lines rewritten, then lines inserted (none when none were).
    struct Passes {
        std::string rewritten;
        std::optional<std::string> inserted;
    };

    // Finds the settings being written whose key a line of the slot's file names, and the
    // lines that name them.
    void FindKeysHeld(int slot);
    void NoteKeyLine(int slot, std::string_view line, std::size_t index);
    // The same for a file that is not written, read in pieces: only the settings, as no line of
    // it is rewritten. False when it is not a text settings file that can be read.
    bool LearnKeysHeld(int slot);
    void NoteKeysHeld(int slot, std::span<const SettingRef> refs);
    // Notes the special insertions' sections that the line heads.
    void NoteSectionHeld(int slot, std::string_view line);
    bool Holds(int slot, SettingRef ref) const;
    bool HeldAnywhere(SettingRef ref) const;
    // True when the insertion puts its lines, or the file already has the key, in Fallout.ini or
    // FalloutPrefs.ini: the files the game reads while it runs.
    bool ReachesTheGame(const SpecialLines::Insertion& insertion) const;
    // A special setting whose value is the one the game takes when its files lack the key.
    bool AbsenceGivesValue(SettingRef ref, const Setting& setting) const;
    void PlanAdditions();
    // True when the bytes read at the start are still the slot's file: this write has
    // replaced no file since that may be the same one.
    bool SourceAsPlanned(int slot) const;
    // The slot's file read again, or none after a message.
    std::optional<std::string> ReadSourceAgain(int slot);
    // The slot's file `source` after each pass.
    Passes Edit(int slot, std::string_view source, bool asPlanned);
    // True when writing the slot's file as planned on can only rewrite the lines found at the
    // start: no line to drop or insert.
    bool OnlyRewritesKeyLines(int slot) const;
    // The file as planned on with the lines found at the start rewritten, put together from the
    // file's bytes without splitting it into lines again.
    std::string RewriteKeyLines(int slot, std::string_view source);
    // Rewrites the lines naming a key being written: only those found at the start when the
    // text is the file as planned on, else any line.
    void RewriteLines(int slot, IniText& text, bool asPlanned);
    // A line's new text when it names keys being written; the settings are noted as held and
    // touched.
    std::optional<std::string> RewrittenKeyLine(int slot, std::string_view line);
    // True when it put any line in.
    bool InsertLines(int slot, IniText& text);

    GameFiles files_;
    KeyIndex index_;
    SpecialLines special_;
    run::BySlot<std::optional<std::string>> sources_;  // the file as planned on
    std::vector<fs::path> replaced_;                   // the files this write has replaced
    run::BySlot<std::vector<SettingRef>> held_;        // settings being written each file holds
    run::BySlot<std::vector<KeyLine>> keyLines_;       // the lines that name them
    // The sections of the special insertions that each file holds.
    run::BySlot<std::vector<std::string_view>> sections_;
    run::BySlot<std::vector<SettingRef>> touched_;  // settings each write changes the file for
    run::BySlot<bool> failed_;
    bool sourceUnreadable_ = false;
    std::vector<Addition> additions_;
    std::vector<SettingRef> unsaved_;
};

ConfigWrite::ConfigWrite(const GameFiles& files, run::BySlot<bool> writes)
    : files_(files),
      index_(files.catalogue, KeyIndex::Purpose::Writing),
      special_(files.catalogue) {
    // A file that could not be read may hold any key: nothing is added anywhere, and the
    // changes are tried again by the next write. No file configured holds nothing.
    bool everyFileRead = true;
    for (int slot : run::kSlots) {
        if (!writes[slot]) continue;
        sources_[slot] = ReadSettingsFile(files.Native(files.config[slot]));
        if (sources_[slot]) FindKeysHeld(slot);
        everyFileRead = everyFileRead && (sources_[slot] || files.config[slot].empty());
    }
    if (everyFileRead) PlanAdditions();
    // The files not written only keep lines out of Fallout.ini: a key or a header one of them
    // holds is not added. So they are looked at only when Fallout.ini is written and would get
    // lines without them, and then the additions are planned again.
    if (!writes[1] || additions_.empty()) return;
    for (int slot : run::kSlots) {
        if (!writes[slot])
            everyFileRead = everyFileRead && (LearnKeysHeld(slot) || files.config[slot].empty());
    }
    additions_.clear();
    unsaved_.clear();
    if (everyFileRead) PlanAdditions();
}

void ConfigWrite::FindKeysHeld(int slot) {
    const std::string& source = *sources_[slot];
    std::size_t index = 0;
    // Kept small, so that it is put into the loop over the lines.
    ForEachLine(WithoutByteOrderMark(source), [&](const TextLine& line) {
        if (index_.MayNameKey(line.text)) NoteKeyLine(slot, line.text, index);
        ++index;
    });
    if (special_.insertions().empty()) return;
    ForEachLine(WithoutByteOrderMark(source),
                [&](const TextLine& line) { NoteSectionHeld(slot, line.text); });
}

void ConfigWrite::NoteKeyLine(int slot, std::string_view line, std::size_t index) {
    const auto refs = index_.FindInLine(line);
    if (refs.empty()) return;
    const auto offset = static_cast<std::size_t>(line.data() - sources_[slot]->data());
    keyLines_[slot].push_back({index, offset, line.size()});
    NoteKeysHeld(slot, refs);
}

bool ConfigWrite::LearnKeysHeld(int slot) {
    const bool insertions = !special_.insertions().empty();
    const bool read =
        ForEachLineOfSettingsFile(files_.Native(files_.config[slot]), [&](std::string_view line) {
            if (index_.MayNameKey(line)) NoteKeysHeld(slot, index_.FindInLine(line));
            if (insertions) NoteSectionHeld(slot, line);
        });
    if (!read) {
        // What was seen before the file turned out not to be text counts for nothing.
        held_[slot].clear();
        sections_[slot].clear();
    }
    return read;
}

void ConfigWrite::NoteKeysHeld(int slot, std::span<const SettingRef> refs) {
    held_[slot].insert(held_[slot].end(), refs.begin(), refs.end());
}

void ConfigWrite::NoteSectionHeld(int slot, std::string_view line) {
    for (const SpecialLines::Insertion& insertion : special_.insertions()) {
        if (IsSectionHeader(line, insertion.section)) sections_[slot].push_back(insertion.section);
    }
}

bool ConfigWrite::Holds(int slot, SettingRef ref) const { return Contains(held_[slot], ref); }

bool ConfigWrite::HeldAnywhere(SettingRef ref) const {
    return std::any_of(run::kSlots.begin(), run::kSlots.end(),
                       [&](int slot) { return Holds(slot, ref); });
}

bool ConfigWrite::ReachesTheGame(const SpecialLines::Insertion& insertion) const {
    for (int slot : {1, 2}) {
        if (!insertion.replacesDroppedLines && Holds(slot, insertion.setting)) return true;
        const std::vector<std::string_view>& sections = sections_[slot];
        if (std::find(sections.begin(), sections.end(), insertion.section) != sections.end())
            return true;
    }
    return false;
}

bool ConfigWrite::AbsenceGivesValue(SettingRef ref, const Setting& setting) const {
    const Catalogue& catalogue = files_.catalogue;
    return (ref == catalogue.fovSetting && setting.current == kDefaultFov) ||
           (ref == catalogue.goreSetting && setting.current == kDefaultGore) ||
           (ref == catalogue.mouseSetting && setting.current == kDefaultMouse);
}

void ConfigWrite::PlanAdditions() {
    files_.catalogue.ForEachSetting([&](int category, int index, Setting& setting) {
        const SettingRef ref{category, index};
        if (!IsBeingWritten(setting) || AbsenceGivesValue(ref, setting)) return;
        const auto& insertions = special_.insertions();
        const auto special = std::find_if(insertions.begin(), insertions.end(),
                                          [&](const auto& i) { return i.setting == ref; });
        if (special != insertions.end()) {
            // No file the game reads has the header to put the lines under: Fallout.ini gets it.
            if (!ReachesTheGame(*special))
                additions_.push_back({ref, std::string(special->section), special->lines});
        } else if (!HeldAnywhere(ref)) {
            if (setting.section.empty()) {
                unsaved_.push_back(ref);
            } else {
                additions_.push_back({ref, setting.section, {RewrittenLine(setting, {})}});
            }
        }
    });
}

bool ConfigWrite::SourceAsPlanned(int slot) const {
    if (!sources_[slot]) return false;
    const fs::path source = files_.Native(files_.config[slot]);
    return std::none_of(replaced_.begin(), replaced_.end(), [&](const fs::path& target) {
        std::error_code ec;
        const bool same = fs::equivalent(target, source, ec);
        return same || ec;  // a file that cannot be told apart may be the same
    });
}

std::optional<std::string> ConfigWrite::ReadSourceAgain(int slot) {
    const std::string& sourcePath = files_.config[slot];
    if (RefuseUnsafeGameFile(files_, slot)) {
        sourceUnreadable_ = true;
        return std::nullopt;
    }
    std::optional<std::string> bytes = ReadSettingsFile(files_.Native(sourcePath));
    // A game set-up without Fallout_default.ini is normal: nothing to write, nothing to say.
    if (!bytes && !(sourcePath.empty() && slot == 3)) {
        sourceUnreadable_ = true;
        files_.dialogs.ShowMessage(SourceUnreadableMessage(slot));
    }
    return bytes;
}

std::optional<std::string> ConfigWrite::RewrittenKeyLine(int slot, std::string_view line) {
    const Catalogue& catalogue = files_.catalogue;
    std::optional<std::string> text;
    // When several settings share a key, each rewrites the line in turn: the last one wins.
    for (SettingRef ref : index_.FindInLine(line)) {
        text = RewrittenLine(catalogue.At(ref.category, ref.setting), text ? *text : line);
        held_[slot].push_back(ref);
        touched_[slot].push_back(ref);
    }
    return text;
}

bool ConfigWrite::OnlyRewritesKeyLines(int slot) const {
    return !special_.ChangesLines() && (slot != 1 || additions_.empty());
}

std::string ConfigWrite::RewriteKeyLines(int slot, std::string_view source) {
    held_[slot].clear();
    std::vector<LineEdit> edits;
    edits.reserve(keyLines_[slot].size());
    for (const KeyLine& line : keyLines_[slot]) {
        if (auto text = RewrittenKeyLine(slot, source.substr(line.offset, line.size)))
            edits.push_back({line.offset, line.size, std::move(*text)});
    }
    return WithLinesRewritten(source, edits);
}

void ConfigWrite::RewriteLines(int slot, IniText& text, bool asPlanned) {
    held_[slot].clear();
    auto rewrite = [&](std::size_t index) {
        if (auto line = RewrittenKeyLine(slot, text.lines()[index].text))
            text.Rewrite(index, std::move(*line));
    };
    if (asPlanned) {
        for (const KeyLine& line : keyLines_[slot]) rewrite(line.index);
    } else {
        for (std::size_t index = 0; index < text.lines().size(); ++index) rewrite(index);
    }
    std::erase_if(text.lines(), [&](const TextLine& line) {
        if (!special_.Drops(line.text)) return false;
        touched_[slot].push_back(special_.mouseSetting());
        return true;
    });
}

bool ConfigWrite::InsertLines(int slot, IniText& text) {
    const std::size_t before = text.lines().size();
    for (const SpecialLines::Insertion& insertion : special_.insertions()) {
        if (!insertion.replacesDroppedLines && Holds(slot, insertion.setting)) continue;
        if (const auto header = text.FindSection(insertion.section)) {
            text.InsertAfter(*header, insertion.lines);
            touched_[slot].push_back(insertion.setting);
        }
    }
    if (slot == 1) {
        for (const Addition& addition : additions_) {
            text.AddToSection(addition.section, addition.lines);
            touched_[slot].push_back(addition.setting);
        }
    }
    return text.lines().size() != before;
}

ConfigWrite::Passes ConfigWrite::Edit(int slot, std::string_view source, bool asPlanned) {
    // Most writes only rewrite the lines found while planning.
    if (asPlanned && OnlyRewritesKeyLines(slot)) return {RewriteKeyLines(slot, source), {}};
    IniText text(source);
    // Also finds the keys the file holds, which decide the lines inserted next.
    RewriteLines(slot, text, asPlanned);
    Passes passes{text.Bytes(), {}};
    // Most writes insert nothing: the text is then put together once.
    if (InsertLines(slot, text)) passes.inserted = text.Bytes();
    return passes;
}

void ConfigWrite::WriteSlot(int slot, std::string_view destination) {
    platform::Dialogs& dialogs = files_.dialogs;
    const std::string& sourcePath = files_.config[slot];
    const bool asPlanned = SourceAsPlanned(slot);
    // Otherwise read again: an earlier slot's write may have changed the file (one file named
    // for two slots).
    std::optional<std::string> source =
        asPlanned ? std::exchange(sources_[slot], std::nullopt) : ReadSourceAgain(slot);
    if (!source) return;
    const Passes passes = Edit(slot, *source, asPlanned);
    const std::string& firstPass = passes.rewritten;
    const std::optional<std::string>& secondPass = passes.inserted;
    const std::string& content = secondPass ? *secondPass : firstPass;
    // Nothing to write: the file is not opened for writing, so it keeps its time as well.
    if (destination.empty() && content == *source) return;

    const fs::path workFolder = WorkFolder(files_);
    const fs::path workFile = workFolder / ("qrz" + std::to_string(slot) + ".txt");
    if (workFolder.empty() || !platform::WriteFreshFile(workFile, firstPass)) {
        failed_[slot] = true;
        dialogs.ShowMessage(WorkFileUnwritableMessage(slot));
        return;
    }
    // The second work file is a record of what was written, like the first; the content is
    // complete whether or not the record could be made.
    if (secondPass && *secondPass != firstPass)
        platform::WriteFreshFile(fs::path(workFile) += ".tmp", content);

    const fs::path target =
        files_.Native(destination.empty() ? std::string_view(sourcePath) : destination);
    if (!target.empty()) replaced_.push_back(target);
    if (target.empty() ||
        !platform::ReplaceFileContent(target, content, platform::Attributes::MakeWritable)) {
        failed_[slot] = true;
        dialogs.ShowMessage(DestinationUnwritableMessage(slot));
    }
}

void ConfigWrite::ConfirmWritten() {
    // A file that could not be read may hold any of the keys: every change is tried again.
    if (sourceUnreadable_) return;
    files_.catalogue.ForEachSetting([&](int category, int index, Setting& setting) {
        const SettingRef ref{category, index};
        if (!IsBeingWritten(setting) || Contains(unsaved_, ref)) return;
        for (int slot : run::kSlots) {
            if (failed_[slot] && Contains(touched_[slot], ref)) return;
        }
        setting.onDisk = setting.current;
    });
}

}  // namespace

std::vector<SettingRef> WriteGameConfigSet(const GameFiles& files,
                                           const run::GameConfigSet& destinations) {
    ConfigWrite write(files, {{true, true, true}});
    bool intoGameFiles = true;
    for (int slot : run::kSlots) {
        write.WriteSlot(slot, destinations[slot]);
        intoGameFiles = intoGameFiles && destinations[slot].empty();
    }
    if (intoGameFiles) write.ConfirmWritten();
    if (!write.unsaved().empty()) {
        std::vector<std::string> names;
        for (SettingRef ref : write.unsaved())
            names.push_back(files.catalogue.At(ref.category, ref.setting).name);
        files.dialogs.ShowMessage(SettingsNotSavedMessage(names));
    }
    return write.unsaved();
}

std::vector<SettingRef> WriteGameConfigSet(run::Program& program) {
    return WriteGameConfigSet(GameFiles::Of(program));
}

void WriteGameConfig(const GameFiles& files, int slot, std::string_view destination) {
    run::BySlot<bool> writes;
    writes[slot] = true;
    ConfigWrite(files, writes).WriteSlot(slot, destination);
}

}  // namespace quorvane::gameconfig
