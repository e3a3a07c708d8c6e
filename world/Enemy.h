#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "world/Described.h"

// What every robot of a kind shares. The four kinds are fixed for the life
// of the program and never change.
struct EnemyKind : Described {
    std::int32_t health = 0;
    std::int32_t attack = 0;
    bool hostile = false;
};

// A robot. Rooms hold their own robots; the kinds themselves (FindEnemyKind,
// World::FindEnemy) are the source of robot descriptions.
//
// A robot holds only what play changes for it and shares its kind's name and
// description: a room may hold 1,000 robots, and a large station millions.
class Enemy {
public:
    explicit Enemy(const EnemyKind& kindGiven)
        : health(kindGiven.health),
          attack(kindGiven.attack),
          hostile(kindGiven.hostile),
          kind(&kindGiven) {}

    std::int32_t health;
    std::int32_t attack;
    bool hacked = false;
    bool hostile;

    const std::string& GetName() const { return kind->name; }
    const std::string& GetDescription() const { return kind->description; }

private:
    const EnemyKind* kind;
};

// The kind named exactly "Android", "Ingenoid", "Dreadbot" or "Mortroid";
// nothing for any other name.
const EnemyKind* FindEnemyKind(const std::string& name);

// A new robot of that kind; nothing for a name that is no kind.
std::optional<Enemy> CreateEnemy(const std::string& kind);

bool IsEnemyKind(const std::string& kind);
