#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "world/Described.h"
#include "world/Friendly.h"
#include "world/RoomRobots.h"

// One room of the station. Where each group lives:
//   KindOf, MakeEnemiesHostile: world/Room.cpp
//   PutItem, TakeItem: world/RoomItems.cpp
//   FirstEnemy, RemoveFirstEnemy: here, over RoomRobots (world/RoomRobots.cpp)
//   DescribeRoom: commands/examine.cpp
class Room : public Described {
public:
    std::string action;
    std::string keycard;
    bool visited = false;
    bool locked = false;
    // Each item lying here, with how many copies of it lie here.
    std::map<std::string, std::int64_t> pickables;
    std::map<std::string, std::int32_t> specials;
    std::map<std::string, std::string> waypoints;
    RoomRobots enemies;
    std::map<std::string, Friendly*> friendlies;

    // "pickable", "enemy", "friendly", "special" or "null": what the name stands for here.
    std::string KindOf(const std::string& thing) const;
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
