// Take, Drop and List.
#include "game/Console.h"
#include "game/Parser.h"
#include "world/Object.h"
#include "world/Player.h"
#include "world/Room.h"
#include "world/Vocabulary.h"

// Moves items between the current room and the inventory, and lists what is carried. Take adds the
// item only once the room has given it up, so a failed search changes nothing.
void Parser::Take(std::string name) {
    Player& player = Player::GetInstance();
    if (!player.currentRoom->TakeItem(name)) {
        Out() << "I can't find " << name << " in the room " << std::endl;
        return;
    }
    player.AddItem(name);
    Out() << name << " added to inventory " << std::endl;
}

void Parser::Drop(std::string name) {
    Player& player = Player::GetInstance();
    // The null test must come first, as the player may wield nothing. The match is by name, so a
    // spare copy of the wielded item cannot be dropped either.
    if (player.weapon != nullptr && name == player.weapon->name) {
        Out() << " Are you kidding me ? I need that ! " << std::endl;
        return;
    }
    if (player.FindItem(name) == nullptr) {
        Out() << name << " ?. Can't drop what I don't have.... " << std::endl;
        return;
    }
    // Takes out every copy and returns how many there were: with three alike, copies is 3 and the
    // room gets all three back.
    auto copies = static_cast<std::int64_t>(player.inventory.remove(name));
    player.currentRoom->PutItem(name, copies);
    Out() << " Dropped " << name << " in the room. " << std::endl;
}

void Parser::List(std::string what) {
    if (what != quest::kInventoryWord) {
        Out() << " Try saying ' List Inventory '... It works every time !  " << std::endl;
        return;
    }
    Out() << "The Inventory conatins : " << std::endl;
    for (const std::string& item : Player::GetInstance().inventory) {
        Out() << item << std::endl;
    }
}
