// Using items: the PainKiller, the EMP Grenade and the Neutralizer.
#include <algorithm>

#include "game/Console.h"
#include "game/Parser.h"
#include "world/Object.h"
#include "world/Player.h"
#include "world/Room.h"

namespace {

constexpr float kFullHealth = 100.0f;
constexpr float kPainKillerHealing = 50.0f;
constexpr float kEmpSideEffect = 20.0f;

}  // namespace

void Parser::Use(std::string name) {
    Player::GetInstance().UseItem(name);
}

void Player::UseItem(std::string name) {
    Object* item = FindItem(name);
    if (item == nullptr) {
        Out() << " Can't find " << name << " in the inventory !" << std::endl;
        return;
    }
    if (item->name == "PainKiller") {
        if (health == kFullHealth) {
            Out() << "No, Thank You. I'm perfectly healthy. " << std::endl;
            return;
        }
        health = std::min(health + kPainKillerHealing, kFullHealth);
        RemoveItem(name);
        Out() << " You took a PainKiller. Your health has been restored." << std::endl;
    } else if (item->name == "EMP Grenade") {
        currentRoom->enemies.Clear();
        Out() << " The EMP wave destroyed the enemies in the room ! Your electronic implants are "
                 "buzzing... Maybe you shouldn't do this often..."
              << std::endl;
        RemoveItem(name);
        inCombat = false;
        health -= kEmpSideEffect;
    } else if (item->name == "Neutralizer") {
        weapon = item;
        Out() << " Neutralizer Equiped ! " << std::endl;
    }
}
