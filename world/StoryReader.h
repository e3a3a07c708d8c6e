#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "world/LevelCheck.h"
#include "world/Story.h"

namespace tinyxml2 {
class XMLElement;
}
struct ItemKindEntry;

// What the level defines, as the story reader asks about it.
struct LevelIndex {
    // The item's kind; none when the level's <pickables> do not define it.
    std::function<const ItemKindEntry*(std::string_view)> itemKind;
    std::function<bool(std::string_view)> hasConsole;
    std::function<bool(std::string_view)> hasCharacter;
};

struct StoryReading {
    quest::Story story;
    // The <wakeRoom> element, for the check of its room once the rooms are read.
    const tinyxml2::XMLElement* wakeRoom = nullptr;
};

// Reads the level's <story> section, reporting each problem at its element:
// a name the level does not define, a role or part given twice, a second
// step for one character, an item both taken and given, a role item of the
// wrong type, a number that is none, and any element or attribute that is
// not part of the format. The rooms are not read yet: the wake room is left
// to CheckWakeRoom.
StoryReading ReadStory(const tinyxml2::XMLElement* story, const LevelIndex& level,
                       std::vector<LevelProblem>& problems);

// The wake room's problem, when the level has no room of that name.
void CheckWakeRoom(const StoryReading& reading, const std::function<bool(std::string_view)>& isRoom,
                   std::vector<LevelProblem>& problems);
