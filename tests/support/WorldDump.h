#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <ostream>
#include <string>

class World;

// The one dumper of the game's state for the tests: what the World and the
// Player hold, as plain values and text that compare whole and print readably
// when a comparison fails.

// Everything of the player that a save file holds, by name, plus the damage of
// every weapon of the catalogue (Load writes a weapon's damage into it).
struct PlayerState {
    float health = 0;
    std::string currentRoom;
    std::string startRoom;
    std::string weapon;
    std::list<std::string> inventory;
    std::map<std::string, std::int32_t> weaponDamage;
    bool inCombat = false;

    bool operator==(const PlayerState&) const = default;
};

PlayerState PlayerStateNow();

// One line; names quoted, control characters written as escapes.
std::string DumpPlayer(const PlayerState& state);
void PrintTo(const PlayerState& state, std::ostream* out);

// The catalogue, the consoles, the characters, the rooms with what lies, stands
// and leads out of each, the robot kinds, then the player: one thing a line.
std::string DumpWorld(const World& world);
