#pragma once

#include <cstdint>
#include <memory>
#include <string>

// A robot. Rooms hold their own robots; the World keeps one of each kind
// as the source of robot descriptions.
class Enemy {
public:
    std::int32_t health = 0;
    std::int32_t attack = 0;
    std::string name;
    std::string description;
    bool hacked = false;
    bool hostile = false;

    std::string GetName() const { return name; }
    std::string GetDescription() const { return description; }
};

// A new robot of the kind named exactly "Android", "Ingenoid", "Dreadbot" or
// "Mortroid"; nothing for any other name.
std::unique_ptr<Enemy> CreateEnemy(const std::string& kind);

bool IsEnemyKind(const std::string& kind);
