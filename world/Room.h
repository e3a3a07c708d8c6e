#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "world/Friendly.h"
#include "world/NameTable.h"
#include "world/RoomRobots.h"

// What a name stands for in a room, tested in this order.
enum class RoomThing { Pickable, Enemy, Friendly, Special, Nothing };

// One room of the station. Where each group lives:
//   KindOf, MakeEnemiesHostile: world/Room.cpp
//   PutItem, TakeItem: world/RoomItems.cpp
//   FirstEnemy, RemoveFirstEnemy: here, over RoomRobots (world/RoomRobots.cpp)
//   DescribeRoom: commands/examine.cpp
//
// A room's texts never change in play: they are views of texts the World
// keeps for its whole life (the level's own document, or the World's copies).
// A station may have hundreds of thousands of rooms, so a room holds what
// play changes and views of the rest.
class Room {
public:
    std::string_view name;
    std::string_view description;
    std::string_view action;
    std::string_view keycard;
    bool visited = false;
    bool locked = false;
    // Each item lying here, with how many copies of it lie here.
    NamedValues<std::int64_t> pickables;
    NamedValues<std::int32_t> specials;
    // Each direction with the name of the room that way (levelfile::kNowhere: no way).
    NameTable<std::string_view> waypoints;
    RoomRobots enemies;
    NamedValues<Friendly*> friendlies;

    RoomThing KindOf(const std::string& thing) const;
    // Copies of an item put down here, and one copy taken away; false when none lies here.
    void PutItem(const std::string& item, std::int64_t copies = 1);
    bool TakeItem(const std::string& item);
    void MakeEnemiesHostile();
    void DescribeRoom() const;

    // The earliest robot of the kind, or nothing.
    Enemy* FirstEnemy(const std::string& kind) { return enemies.First(kind); }
    const Enemy* FirstEnemy(const std::string& kind) const { return enemies.First(kind); }
    void RemoveFirstEnemy(const std::string& kind) { enemies.RemoveFirst(kind); }
};
