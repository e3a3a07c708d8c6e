// Attack, the combat turn and the knock-out.
#include "game/Console.h"
#include "game/Parser.h"
#include "world/FightRules.h"
#include "world/Object.h"
#include "world/Player.h"
#include "world/Room.h"
#include "world/Vocabulary.h"

// Plays a fight one shot at a time. The parser hands the enemy's name to the player, whose shot
// either destroys the enemy and ends the combat or draws an answer. After an answer the player is
// knocked out or the parser carries the combat on with the same name. Damage is stored in the
// enemy and in the player, so it lasts from turn to turn.
void Parser::Attack(std::string name) {
    Player& player = Player::GetInstance();
    // Comes before the name is looked at, so a mistyped target makes this call too.
    player.currentRoom->MakeEnemiesHostile();
    if (player.currentRoom->KindOf(name) == "enemy") {
        player.AttackEnemy(name);
        return;
    }
    Out() << "Attack who ? " << std::endl;
}

void Player::AttackEnemy(std::string name) {
    inCombat = true;
    Room& room = *currentRoom;
    // Dereferenced untested: the caller must know that an enemy of this name is in the room.
    Enemy& enemy = *room.FirstEnemy(name);
    Out() << "Firing " << WeaponName() << " at " << name << std::endl;
    enemy.health = rules::RobotHealthAfterShot(enemy.health, DamageOf(weapon));
    TheConsole().Pause(rules::kCombatPauseMs);
    if (rules::RobotStands(enemy.health)) {
        Out() << name << " attacking... " << std::endl;
        health = rules::HealthAfterAnswer(health, enemy.attack);
        TheConsole().Pause(rules::kCombatPauseMs);
        Out() << "Enemy Health : " << enemy.health << std::flush;
        Out() << " \t \t Player Health : " << health << std::endl;
        if (rules::KnockedOut(health)) {
            KnockOut();
        } else {
            Parser::GetInstance().ContinueCombat(name);
        }
        return;
    }
    room.RemoveFirstEnemy(name);
    Out() << name << " destroyed ! " << std::endl;
    Out() << "Player Health : " << health << std::endl;
    inCombat = false;
}

// Empties the inventory into the room of the fall, except for entries named like the wielded
// weapon, then moves the player to startRoom. fallenIn holds on to the old room, which the closing
// text still names.
void Player::KnockOut() {
    Room& fallenIn = *currentRoom;
    std::string wielded = WeaponName();
    for (auto entry = inventory.begin(); entry != inventory.end();) {
        if (*entry == wielded) {
            ++entry;
            continue;
        }
        // Must come before the erase, which destroys the string that entry points to; erase then
        // gives the next entry to go on from.
        fallenIn.PutItem(*entry);
        entry = inventory.erase(entry);
    }
    Out() << "\n\n You were knocked out ! !\n\n You woke up in the " << startRoom->name
          << std::endl;
    Out() << " You lost all your items in the inventory. You can scavenge them back from "
          << fallenIn.name << std::endl;
    currentRoom = startRoom;
    Reset();
}
