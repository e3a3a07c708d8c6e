#pragma once

#include <tinyxml2.h>

#include <string>
#include <string_view>
#include <vector>

#include "world/LevelCheck.h"
#include "world/Quest.h"

// What an author wrote that the game accepts but reads otherwise than meant,
// found in the level's document and in the bytes of its file:
// - two rooms of one name, and more than one start room;
// - a <locked> other than "Yes" or "No", a weapon of negative damage, a way
//   in a direction that players are never told of;
// - a reward that hands out at the first talk what a step of the quest gives
//   or needs;
// - a control character in any text (line feed and tab excepted);
// - an element or attribute name that the game does not read there;
// - a bare "&" or "<", or bytes that are not UTF-8, which the game reads as
//   they are and other XML tools refuse.
// The rewards are weighed against the World loaded from the level (a
// LoadedWorld must be alive). Sorted by line.
std::vector<LevelProblem> FindWritingWarnings(const tinyxml2::XMLDocument& document,
                                              std::string_view text);
