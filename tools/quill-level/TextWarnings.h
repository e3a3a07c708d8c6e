#pragma once

#include <tinyxml2.h>

#include <vector>

#include "world/LevelCheck.h"

// Texts that the game shows otherwise than they read in the file: the game
// shows an element's text up to the first markup or comment in it, and
// prints line breaks and the indentation after them as written. CDATA is
// text like any other.
std::vector<LevelProblem> FindTextWarnings(const tinyxml2::XMLElement* level);
