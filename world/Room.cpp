#include "world/Room.h"

std::string Room::KindOf(const std::string& thing) const {
    if (pickables.contains(thing)) {
        return "pickable";
    }
    if (enemies.Contains(thing)) {
        return "enemy";
    }
    if (friendlies.contains(thing)) {
        return "friendly";
    }
    if (specials.contains(thing)) {
        return "special";
    }
    return "null";
}

void Room::MakeEnemiesHostile() {
    enemies.ForEach([](Enemy& robot) { robot.hostile = true; });
}
