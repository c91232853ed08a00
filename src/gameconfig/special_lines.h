// The lines of the three special settings that writing drops or adds: the field of view and
// the gore switch are added under their section when a file lacks their key, and the mouse
// acceleration switch removes the menu-cursor acceleration lines (and, when off, puts four
// zero lines under [Controls]). Only a special setting that is being written touches them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "catalogue/model.h"

namespace quorvane::gameconfig {

// The game's values when its files lack the keys: field of view 75, gore on (the switch 0),
// mouse acceleration on (the switch 1).
inline constexpr float kDefaultFov = 75;
inline constexpr float kDefaultGore = 0;
inline constexpr float kDefaultMouse = 1;

class SpecialLines {
public:
    // Lines a special setting puts right after its section header.
    struct Insertion {
        catalogue::SettingRef setting;
        std::string_view section;
        std::vector<std::string> lines;
        // True when the lines go in whatever the file holds (the mouse lines, which replace
        // the ones dropped); otherwise only into a file that lacks the setting's key.
        bool replacesDroppedLines = false;
    };

    // Decides from the settings being written what a write must drop and add.
    explicit SpecialLines(const catalogue::Catalogue& catalogue);

    // True for the lines the mouse acceleration switch removes.
    bool Drops(std::string_view line) const;
    // False when a write neither drops nor inserts any line.
    bool ChangesLines() const { return mouse_.Present() || !insertions_.empty(); }
    catalogue::SettingRef mouseSetting() const { return mouse_; }
    const std::vector<Insertion>& insertions() const { return insertions_; }

private:
    catalogue::SettingRef mouse_;  // set while the mouse lines are being dropped
    std::vector<Insertion> insertions_;
};

}  // namespace quorvane::gameconfig
