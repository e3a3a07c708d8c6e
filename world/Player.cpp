/*
 * Keeps the player's inventory as a list of names, one entry per copy carried, and asks the World
 * for the item behind a name when it is needed.
 */
#include "world/Player.h"

#include <algorithm>

#include "world/Vocabulary.h"
#include "world/World.h"

// The constructor runs this with inCombat still false, so a new player gets the story's starting
// weapon, and the World's story must be readable by then.
void Player::Reset() {
    // In combat (the knock-out) the stripped inventory and the weapon are kept.
    if (!inCombat) {
        inventory.clear();
        const std::string& startingWeapon = World::GetInstance().story.roles.startingWeapon;
        weapon = nullptr;
        if (!startingWeapon.empty()) {
            inventory.push_back(startingWeapon);
            weapon = World::GetInstance().FindPickable(startingWeapon);
        }
    }
    health = rules::kFullHealth;
    // Cleared only after the test above has used it.
    inCombat = false;
}

Object* Player::FindItem(std::string name) const {
    if (std::find(inventory.begin(), inventory.end(), name) == inventory.end()) {
        return nullptr;
    }
    return World::GetInstance().FindPickable(name);
}

void Player::AddItem(std::string name) {
    inventory.push_back(std::move(name));
}

void Player::RemoveItem(std::string name) {
    // AddItem appends, so the first match is the oldest copy; further copies stay.
    auto oldest = std::find(inventory.begin(), inventory.end(), name);
    if (oldest != inventory.end()) {
        inventory.erase(oldest);
    }
}

std::string Player::WeaponName() const {
    return weapon == nullptr ? std::string() : weapon->name;
}
