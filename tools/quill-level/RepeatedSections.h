#pragma once

#include <tinyxml2.h>

#include <vector>

#include "world/LevelCheck.h"

// Sections the game reads only the first of, given again: a second <rooms>
// of the level, a second <waypoint> of a room, and the like. The game leaves
// everything in the later one out, so each is an error at its line, and
// the rest of the check (rooms out of reach, items never in the game) would
// only tell of what is missing for it.
std::vector<LevelProblem> FindRepeatedSections(const tinyxml2::XMLElement* level);
