// Reading the game's INI files again while the program runs, after another program changed
// them or the user named other files, without losing what the player has not applied yet.
#pragma once

#include "gameconfig/game_files.h"
#include "run/program.h"

namespace quorvane::gameconfig {

// Reads slots 3, 2 and 1 again as at start-up and takes over what they now hold. A setting
// with nothing to write (its value is what the files held) takes the new value as its current,
// saved and on-disk value; a setting the player changed keeps the chosen value and only learns
// what the files hold now, so that the next Apply still writes it. Nothing is shown to the
// user: while Fallout.ini is not a readable text file (another program is in the middle of
// replacing it) nothing changes, and the next change of the file brings the values.
// True when a value shown to the player changed (a current or a saved value).
bool RereadGameConfigSet(GameFiles files);
bool RereadGameConfigSet(run::Program& program);

}  // namespace quorvane::gameconfig
