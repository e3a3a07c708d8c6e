// The least a start-up of this design could do: parse the shipped level (or
// the level named on its command line, as the game's --level) with
// tinyxml2 and print, through the standard output stream as the game does, the
// texts the game prints up to its first prompt (the start room's taken from
// the level, as the game takes them), with the same flushes; then read
// standard input to its end. The start-up benchmark runs it beside the game.
#include <tinyxml2.h>

#include <iostream>
#include <string>

namespace {

std::string ChildText(const tinyxml2::XMLElement* parent, const char* name) {
    const tinyxml2::XMLElement* child = parent->FirstChildElement(name);
    const char* text = child == nullptr ? nullptr : child->GetText();
    return text == nullptr ? std::string() : std::string(text);
}

}  // namespace

// Takes the level's path as its one argument, the shipped level without one.
int main(int argc, char** argv) {
    const char* path = argc > 1 ? argv[1] : "../Resources/gameLevel.xml";
    std::cout << "Initializing Game..." << std::endl;
    std::cout << "Loading Game Level..." << std::endl;
    tinyxml2::XMLDocument document;
    if (document.LoadFile(path) != tinyxml2::XML_SUCCESS) {
        return 1;
    }
    // The last room marked as the start, as the game's loader leaves it.
    const tinyxml2::XMLElement* start = nullptr;
    const tinyxml2::XMLElement* rooms = document.RootElement()->FirstChildElement("rooms");
    for (const tinyxml2::XMLElement* room = rooms == nullptr ? nullptr
                                                             : rooms->FirstChildElement("room");
         room != nullptr; room = room->NextSiblingElement("room")) {
        if (room->FirstChildElement("startRoom") != nullptr) {
            start = room;
        }
    }
    if (start == nullptr) {
        return 1;
    }
    std::cout << " \n \n :::::::::::  QUILLANDRINE :::::::: \n \n " << std::endl;
    std::cout
        << " We have received a distress signal from the SASS NewDawn. \n A robot milita has "
           "attacked the space station and \n is trying to take control of the station. \n There "
           "have been multiple human casualties.   "
        << std::endl;
    std::cout
        << " Your mission is to infiltrate the ship and neutralize the situation. \n Read the "
           "briefing in the manual before starting the mission and use the map to help in "
           "navigation. Type Help for commands. \n \n "
        << std::endl;
    std::cout << " Your spacecraft lands on the landing bay of the ship...\n \n " << std::endl;
    std::cout << ChildText(start, "description") << std::endl;
    std::cout << ChildText(start, "action") << std::endl;
    std::cout << "\n \t \t Player Health : " << 100.0f << " \t Weapon : "
              << "Pulse Rifle" << std::endl;
    std::cout << "\n > " << std::flush;
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    return 0;
}
