/*
 * Decides, when a write starts, which lines the three special settings drop from or add to the
 * game files. A special is considered only when it is being written. Field of view and gore each
 * add one line under their section when their value differs from the game's default. A mouse value
 * of 0 or 1 makes Drops remove every line mentioning the menu-cursor keys, and 0 also adds four
 * zero lines that replace the dropped ones. The writing code then asks Drops of each line and
 * takes the insertions.
 */
#include "gameconfig/special_lines.h"

#include "gameconfig/key_index.h"
#include "gameconfig/number_text.h"

namespace quorvane::gameconfig {

using catalogue::Catalogue;
using catalogue::Setting;
using catalogue::SettingRef;

namespace {

// The special setting `ref` when it is being written, else nullptr.
const Setting* BeingWritten(const Catalogue& catalogue, SettingRef ref) {
    // With no such setting in the catalogue, nothing is added for it.
    if (!ref.Present()) return nullptr;
    const Setting& setting = catalogue.At(ref.category, ref.setting);
    return IsBeingWritten(setting) ? &setting : nullptr;
}

}  // namespace

SpecialLines::SpecialLines(const Catalogue& catalogue) {
    if (const Setting* fov = BeingWritten(catalogue, catalogue.fovSetting);
        fov && fov->current != kDefaultFov) {
        insertions_.push_back({catalogue.fovSetting,
                               "Display",
                               {"fDefaultWorldFOV=" + FormatFixed(fov->current, 1)}});
    }
    if (const Setting* gore = BeingWritten(catalogue, catalogue.goreSetting);
        gore && gore->current != kDefaultGore) {
        insertions_.push_back({catalogue.goreSetting,
                               "General",
                               {"bDisableAllGore=" + FormatFixed(gore->current, 1)}});
    }
    if (const Setting* mouse = BeingWritten(catalogue, catalogue.mouseSetting);
        mouse && (mouse->current == 0 || mouse->current == 1)) {
        mouse_ = catalogue.mouseSetting;
        // With 1, acceleration stays on, which is the game's default without these lines, so they
        // are only dropped.
        if (mouse->current == 0) {
            insertions_.push_back({catalogue.mouseSetting,
                                   "Controls",
                                   {"fForegroundMouseAccelBase=0", "fForegroundMouseAccelTop=0",
                                    "fForegroundMouseBase=0", "fForegroundMouseMult=0"},
                                   true});
        }
    }
}

bool SpecialLines::Drops(std::string_view line) const {
    // The text is matched anywhere in the line, not only in its key.
    return mouse_.Present() && line.find("fForegroundMouse") != std::string_view::npos;
}

}  // namespace quorvane::gameconfig
