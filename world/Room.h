#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "world/Enemy.h"
#include "world/Friendly.h"

class Room {
public:
    std::string name;
    std::string description;
    std::string action;
    std::string keycard;
    bool visited = false;
    bool locked = false;
    // Each item lying here, with how many copies of it lie here.
    std::map<std::string, std::int64_t> pickables;
    std::map<std::string, std::int32_t> specials;
    std::map<std::string, std::string> waypoints;
    // Robots of one kind stay in the order they were added.
    std::multimap<std::string, std::unique_ptr<Enemy>> enemies;
    std::map<std::string, Friendly*> friendlies;

    // "pickable", "enemy", "friendly", "special" or "null": what the name stands for here.
    std::string KindOf(const std::string& thing) const;
    // Copies of an item put down here, and one copy taken away; false when none lies here.
    void PutItem(const std::string& name, std::int64_t copies = 1);
    bool TakeItem(const std::string& name);
    void MakeEnemiesHostile();
    void DescribeRoom() const;

    // The earliest robot stored under the name, or nothing.
    Enemy* FirstEnemy(const std::string& kind) const;
    void RemoveFirstEnemy(const std::string& kind);
    void AddEnemy(std::unique_ptr<Enemy> enemy, const std::string& kind);
};
