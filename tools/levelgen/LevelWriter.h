#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The generator's records and how each is written into the level file, with
// the names of world/LevelFormat.h.

struct Item {
    std::string type;
    std::string name;
    std::string description;
    const char* number = nullptr;  // <damage> or <health>
    int value = 0;
};

struct Console {
    std::string name;
    std::string description;
};

struct Character {
    std::string name;
    std::string reward;
    std::string dialog;
    std::string description;
};

struct RoomTexts {
    std::string name;
    std::string description;
    std::string action;
};

// What a room holds besides its texts. One record serves room after room,
// cleared in between, so that its vectors keep their room.
struct RoomContents {
    bool start = false;
    const char* keycard = nullptr;  // none for a room that is not locked
    std::vector<std::string> items;
    std::string console;
    std::vector<std::pair<const char*, int>> robots;
    // Each way's direction and the name of the room it leads to.
    std::vector<std::pair<std::string_view, std::string>> ways;
    std::vector<std::string> characters;

    void Clear();
};

// The declaration, a comment that says what was made, and <level>.
void WriteLevelStart(std::string& out, int rooms, int width);
void WriteItem(std::string& out, const Item& item);
void WriteConsole(std::string& out, const Console& console);
void WriteCharacter(std::string& out, const Character& character);
void WriteRoom(std::string& out, const RoomTexts& texts, const RoomContents& contents);
