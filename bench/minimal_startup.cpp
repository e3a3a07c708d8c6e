// The least a start-up of this design could do: parse the shipped level (or
// the level named on its command line, as the game's --level) with
// tinyxml2 and print, through the standard output stream as the game does, the
// texts the game prints up to its first prompt (game/GameTexts.h; the start
// room's taken from the level, as the game takes them), with the same
// flushes, and the player's first health and weapon; then read
// standard input to its end. The start-up benchmark runs it beside the game.
#include <tinyxml2.h>

#include <iostream>
#include <string>

#include "game/BuildSettings.h"
#include "game/GameTexts.h"
#include "world/LevelFormat.h"
#include "world/Story.h"
#include "world/Vocabulary.h"

namespace {

std::string ChildText(const tinyxml2::XMLElement* parent, const char* name) {
    const tinyxml2::XMLElement* child = parent->FirstChildElement(name);
    const char* text = child == nullptr ? nullptr : child->GetText();
    return text == nullptr ? std::string() : std::string(text);
}

}  // namespace

// Takes the level's path as its one argument, the shipped level without one.
int main(int argc, char** argv) {
    const char* path = argc > 1 ? argv[1] : kLevelPath;
    std::cout << texts::kInitializing << std::endl;
    std::cout << texts::kLoadingLevel << std::endl;
    tinyxml2::XMLDocument document;
    if (document.LoadFile(path) != tinyxml2::XML_SUCCESS) {
        return 1;
    }
    // The last room marked as the start, as the game's loader leaves it.
    const tinyxml2::XMLElement* start = nullptr;
    const tinyxml2::XMLElement* rooms =
        document.RootElement()->FirstChildElement(levelfile::kRooms);
    for (const tinyxml2::XMLElement* room = rooms == nullptr
                                                ? nullptr

                                                : rooms->FirstChildElement(levelfile::kRoom);
         room != nullptr; room = room->NextSiblingElement(levelfile::kRoom)) {
        if (room->FirstChildElement(levelfile::kStartRoom) != nullptr) {
            start = room;
        }
    }
    if (start == nullptr) {
        return 1;
    }
    std::cout << texts::kTitle << std::endl;
    for (const std::string& text : quest::DefaultStory().opening) {
        std::cout << text << std::endl;
    }
    std::cout << ChildText(start, levelfile::kDescription) << std::endl;
    std::cout << ChildText(start, levelfile::kAction) << std::endl;
    std::cout << texts::kHealthLabel << rules::kFullHealth << texts::kWeaponLabel
              << quest::DefaultStory().roles.startingWeapon << std::endl;
    std::cout << texts::kPrompt << std::flush;
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    return 0;
}
