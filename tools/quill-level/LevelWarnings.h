#pragma once

#include <vector>

#include "tools/quill-level/LoadedLevel.h"
#include "world/LevelCheck.h"

// What the game accepts in a level but a player would trip over: rooms out
// of reach, ways without a way back or to no room, items left out or never in
// the game, characters and consoles standing nowhere, rewards that are no
// items, names that hide others in a room, locks that never open, and an
// ending that cannot be reached. Reads
// the World loaded from the level (a LoadedWorld must be alive) and the lines
// of its file.
//
// What no player can get past (the ending out of reach, and while it is, a
// step of the quest that can never be done) is an error (`fails`): the game
// plays such a level, but nobody wins it. Sorted by line.
std::vector<LevelProblem> FindLevelWarnings(const LevelLines& lines);
