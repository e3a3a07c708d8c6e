#pragma once

#include <tinyxml2.h>

#include <vector>

#include "world/LevelCheck.h"

// Element and attribute names the game does not read where they stand
// (<enemys>, <Romm>, lockd="Yes"): each is warned of at its start tag, with
// the nearest name the format has there when one is close. The names come
// from the format's table (world/LevelFormat), exactly as written. Namespaced
// names (xmlns, xsi:...) are left alone: editors read them, the game skips
// them. Markup inside a text is said by the text warnings.
std::vector<LevelProblem> FindUnknownNames(const tinyxml2::XMLElement* level);
