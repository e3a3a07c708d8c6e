#pragma once

#include <tinyxml2.h>

#include <vector>

#include "world/LevelCheck.h"

// Traps an author sets without meaning to:
// - a hostile robot in the start room: the fight begins before the first
//   command, and a knock-out wakes the player in the same room, in the same
//   fight;
// - a character placed in two rooms or more: it is one character, who hands
//   out the reward once and does its step once.
std::vector<LevelProblem> FindTraps(const tinyxml2::XMLElement* level);
