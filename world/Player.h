#pragma once

#include <list>
#include <string>

#include "world/Singleton.h"
#include "world/Vocabulary.h"

class Object;
class Room;

// The player's own state, and the rules behind the commands. Where each group lives:
//   GetInstance, DestroyInstance: world/Singleton.h
//   Reset, FindItem, AddItem, RemoveItem, WeaponName: world/Player.cpp
//   CheckForHostiles: game/CheckForHostiles.cpp
//   EnterRoom: commands/movement.cpp
//   UseItem: commands/use.cpp
//   AttackEnemy, KnockOut: commands/combat.cpp
//   HackEnemy: commands/hacking.cpp
//   TalkTo: commands/talk.cpp
//   ActivateSpecial: commands/activate.cpp
class Player : public Singleton<Player> {
public:
    explicit Player(Key) { Reset(); }

    float health = rules::kFullHealth;
    std::list<std::string> inventory;
    Room* currentRoom = nullptr;
    Room* startRoom = nullptr;
    Object* weapon = nullptr;
    bool inCombat = false;

    void Reset();
    void CheckForHostiles();

    // The inventory.
    Object* FindItem(std::string name) const;
    void AddItem(std::string name);
    void RemoveItem(std::string name);

    // The rules behind the commands.
    void EnterRoom(Room& room);
    void UseItem(std::string name);
    void AttackEnemy(std::string name);
    void KnockOut();
    void HackEnemy(std::string name);
    void TalkTo(std::string name);
    void ActivateSpecial(std::string name);

    // The name of the weapon in use; empty when there is none.
    std::string WeaponName() const;
};
