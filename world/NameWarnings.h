#pragma once

#include <string_view>
#include <vector>

#include "world/LevelCheck.h"

namespace tinyxml2 {
class XMLElement;
}

// A defined name that begins or ends with a blank:
// the game keeps the blank as part of the name, so every use must have it
// too. A warning at the definition, given the element that holds the name:
// its <name> child, or the element whose name attribute it is.
void WarnOfBlankEnds(const tinyxml2::XMLElement* holder, const char* kind, std::string_view name,
                     std::vector<LevelProblem>& warnings);

// Puts the problem's caret under a name: the value of the attribute, or the
// element's text when no attribute is given.
void NameProblemAt(LevelProblem& problem, const char* attribute);
