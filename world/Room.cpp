#include "world/Room.h"

std::string Room::KindOf(const std::string& thing) const {
    if (pickables.contains(thing)) {
        return "pickable";
    }
    if (enemies.contains(thing)) {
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
    for (auto& [kind, enemy] : enemies) {
        enemy->hostile = true;
    }
}

Enemy* Room::FirstEnemy(const std::string& kind) const {
    // lower_bound, not find: find may return any of several equal keys.
    auto found = enemies.lower_bound(kind);
    if (found == enemies.end() || found->first != kind) {
        return nullptr;
    }
    return found->second.get();
}

void Room::RemoveFirstEnemy(const std::string& kind) {
    auto found = enemies.lower_bound(kind);
    if (found != enemies.end() && found->first == kind) {
        enemies.erase(found);
    }
}

void Room::AddEnemy(std::unique_ptr<Enemy> enemy, const std::string& kind) {
    enemies.emplace_hint(enemies.upper_bound(kind), kind, std::move(enemy));
}
