#pragma once

#include <string>
#include <string_view>

#include "world/LevelCheck.h"

namespace tinyxml2 {
class XMLElement;
}

// The pieces of the level check's messages.
std::string Tag(const std::string& name);
// The text in double quotes, its control characters escaped as Escaped does.
std::string Quoted(std::string_view text);
// The text with each control character written as \r, \t, \n or \xHH.
std::string Escaped(std::string_view text);

bool HasControlCharacter(std::string_view text);
// Whether anything but white space follows the digits of a number that
// ParseInteger reads.
bool HasTextAfterDigits(std::string_view number);

// A problem at the element's line, its caret at the element's start tag.
LevelProblem ProblemAt(const tinyxml2::XMLElement* element, std::string message);
