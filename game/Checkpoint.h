#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "world/NameTable.h"
#include "world/Player.h"
#include "world/RoomRobots.h"

struct Friendly;
class Room;
class Special;
class Weapon;

// The game as it was at the start of a turn: the player whole, and each room,
// character, console and weapon that play has changed since, as it was then.
//
// A station may hold a hundred thousand rooms, so a checkpoint does not copy
// it: before a line runs, KeepScope keeps what that line may change, the
// first time it may change it. A line changes nothing but the room the
// player stands in (its items and robots), the flags of a room next to it
// (entered: visited, unlocked), the characters and consoles of that room,
// the weapon in hand (its damage) and the player; a Load also the damage of
// the weapon it reads, kept by KeepDamage.
class Checkpoint {
public:
    Checkpoint(std::size_t lineGiven, std::size_t loadGiven, const Player& playerGiven)
        : line(lineGiven), load(loadGiven), player(playerGiven) {}

    // The lines read and the Loads made before it.
    std::size_t line;
    std::size_t load;
    Player player;

    // Before a line runs, keeps what it may change, unless kept already.
    void KeepScope(const Player& now);
    void KeepDamage(Weapon& weapon);
    // Puts every record kept back as it was at the checkpoint, and forgets
    // them; the player is the caller's to put back.
    void PutBack();
    // The memory it keeps, roughly, in bytes.
    std::size_t Bytes() const;

private:
    struct RoomState {
        Room* room;
        bool visited;
        bool locked;
        // Whether the items and robots below were kept: only for a room the
        // player stood in.
        bool whole = false;
        NamedValues<std::int64_t> pickables;
        RoomRobots enemies;
    };

    std::vector<RoomState> rooms;
    std::vector<std::pair<Friendly*, std::pair<bool, bool>>> characters;
    std::vector<std::pair<Special*, bool>> consoles;
    std::vector<std::pair<Weapon*, std::int32_t>> weapons;
    // The scope last kept, which most lines share with the line before.
    const Room* lastRoom = nullptr;
    const Object* lastWeapon = nullptr;

    RoomState& KeepFlags(Room& room);
    void KeepWhole(Room& room);
    void KeepCharacter(Friendly& character);
    void KeepConsole(Special& console);
};
