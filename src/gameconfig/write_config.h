// Putting the settings the player changed into the game's INI files, or into a preset's copies.
#pragma once

#include <string_view>
#include <vector>

#include "catalogue/model.h"
#include "gameconfig/game_files.h"
#include "run/program.h"
#include "run/program_prefs.h"

namespace quorvane::gameconfig {

// Writes the settings being written (those whose value differs from what the game files hold,
// see IsBeingWritten) into the three configured files, or, when `destinations` names files,
// into those copies of them (a preset's). Only the lines of those settings change, each keeping
// its line break and anything after its value (a comment); every other byte stays. A game file
// with nothing to write is not written at all. The special settings' lines are dropped or added
// only when that special setting is being written. A setting whose key none of the three files
// holds is added to Fallout.ini at the end of its catalogue section (the section is appended
// when missing).
//
// Writing the game files themselves, each setting that reached every file meant to hold it
// takes `onDisk` := `current`; one whose file failed keeps its difference, so the next write
// tries again. Failures are shown to the user (QZ08, QZ05B, QZ06, and one message naming the
// settings that could not be added for want of a section); those settings are returned, so
// that they stay marked as changed.
std::vector<catalogue::SettingRef> WriteGameConfigSet(const GameFiles& files,
                                                      const run::GameConfigSet& destinations = {});
std::vector<catalogue::SettingRef> WriteGameConfigSet(run::Program& program);

// The same for the file of `slot` alone, into `destination` (a program path; empty: the slot's
// configured file). The other two files are only read, to know which keys they hold; `onDisk`
// is left as it is.
//
// A destination is replaced whole (a crash leaves the old or the new file, nothing in between)
// and left writable for the user. Failures leave it as it was.
void WriteGameConfig(const GameFiles& files, int slot, std::string_view destination = {});

}  // namespace quorvane::gameconfig
