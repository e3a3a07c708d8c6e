#pragma once

#include <string_view>
#include <vector>

#include "world/LevelCheck.h"

// What the bytes of a level file hold that the game reads as they are and
// other XML tools refuse: a bare "&" in a text or a value, a bare "<" in a
// value, bytes that are not UTF-8. Each kind is said once a line, at its
// column, in the order of the file.
std::vector<LevelProblem> FindByteWarnings(std::string_view text);
