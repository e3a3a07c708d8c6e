// Activate: switching consoles on.
#include "game/Console.h"
#include "game/Parser.h"
#include "world/Player.h"
#include "world/Room.h"
#include "world/World.h"

// Switches on a console in the player's current room. The parser passes the typed name on, and the
// player looks it up first in the room and then in the world, so a console that stands elsewhere
// cannot be reached. The result is kept in the console's own activated flag.
void Parser::Activate(std::string name) {
    Player::GetInstance().ActivateSpecial(name);
}

void Player::ActivateSpecial(std::string name) {
    Special* console = currentRoom->KindOf(name) == RoomThing::Special
                           ? World::GetInstance().FindSpecial(name)
                           : nullptr;
    if (console == nullptr) {
        Out() << name << " ? You can't activate that ! " << std::endl;
        return;
    }
    // Null means the story asks for no item here. A needed item is only looked for and stays in
    // the inventory.
    const char* needed = World::GetInstance().story.ItemToActivate(console->name);
    // Tested before the item, so a console that is already on says so even to a player without the
    // item.
    if (console->activated) {
        Out() << name << " has already been activated. " << std::endl;
    } else if (needed != nullptr && FindItem(needed) == nullptr) {
        Out() << " You need the " << needed << " to activate it ! " << std::endl;
    } else {
        console->activated = true;
        Out() << name << " Activated. " << std::endl;
    }
}
