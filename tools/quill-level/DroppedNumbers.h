#pragma once

#include <tinyxml2.h>

#include <vector>

#include "world/LevelCheck.h"

// Numbers the game leaves out though the author wrote (or meant) them:
// - a weapon without <damage>, which does no damage: an error when a
//   character's first talk puts it in the player's hands;
// - an <object> count other than 1: the item lies in the room once.
// The first talks are the story's: a LoadedWorld must be alive.
std::vector<LevelProblem> FindDroppedNumbers(const tinyxml2::XMLElement* level);
