// Using items: the story's healing item, grenade and swap weapon (the
// PainKiller, the EMP Grenade and the Neutralizer of the default story).
#include "game/Console.h"
#include "game/Parser.h"
#include "world/HealingRules.h"
#include "world/Object.h"
#include "world/Player.h"
#include "world/Room.h"
#include "world/Vocabulary.h"
#include "world/World.h"

// Uses a carried item according to the role the story gives its name: healing, grenade or swap
// weapon. The healing item and the grenade are used up, while the swap weapon stays in the
// inventory as the wielded one. An item without a role changes nothing and prints nothing.
void Parser::Use(std::string name) {
    Player::GetInstance().UseItem(name);
}

void Player::UseItem(std::string name) {
    Object* item = FindItem(name);
    if (item == nullptr) {
        Out() << " Can't find " << name << " in the inventory !" << std::endl;
        return;
    }
    const quest::Roles& roles = World::GetInstance().story.roles;
    if (item->name == roles.healingItem) {
        // Returns before RemoveItem, so the item is not wasted when it would not help.
        if (!rules::PainKillerHelps(health)) {
            Out() << "No, Thank You. I'm perfectly healthy. " << std::endl;
            return;
        }
        health = rules::HealthAfterPainKiller(health, roles.healing);
        RemoveItem(name);
        Out() << " You took a " << roles.healingItem << ". Your health has been restored."
              << std::endl;
    } else if (item->name == roles.grenade) {
        // Clears the whole room at once, which is why the combat ends below whichever enemy was
        // being fought.
        currentRoom->enemies.Clear();
        Out() << " The EMP wave destroyed the enemies in the room ! Your electronic implants are "
                 "buzzing... Maybe you shouldn't do this often..."
              << std::endl;
        RemoveItem(name);
        inCombat = false;
        health -= rules::kEmpSideEffect;
    } else if (item->name == roles.swapWeapon) {
        // Points at the carried item itself, so from here on Drop refuses that name and KnockOut
        // leaves it with the player.
        weapon = item;
        Out() << " " << roles.swapWeapon << " Equiped ! " << std::endl;
    }
}
