#pragma once

#include <string>
#include <string_view>

#include "world/LevelFormat.h"

// ": did you mean <enemies>?" for the name of the format's element (a child
// element or an attribute) nearest to the name written, when one is close
// enough to be a slip of the keyboard; nothing otherwise.
std::string SuggestionFor(levelfile::Element element, std::string_view written);
