// Activate: switching consoles on.
#include "game/Console.h"
#include "game/Parser.h"
#include "world/Player.h"
#include "world/Room.h"
#include "world/Vocabulary.h"
#include "world/World.h"

void Parser::Activate(std::string name) {
    if (RefusedInCombat()) {
        return;
    }
    Player::GetInstance().ActivateSpecial(name);
}

void Player::ActivateSpecial(std::string name) {
    bool carriesNavController = FindItem(quest::kNavController) != nullptr;
    Special* console =
        currentRoom->KindOf(name) == "special" ? World::GetInstance().FindSpecial(name) : nullptr;
    if (console == nullptr) {
        Out() << name << " ? You can't activate that ! " << std::endl;
        return;
    }
    if (console->activated) {
        Out() << name << " has already been activated. " << std::endl;
    } else if (console->name == quest::kNavigationConsole && !carriesNavController) {
        Out() << " You need the Nav Controller to activate it ! " << std::endl;
    } else {
        console->activated = true;
        Out() << name << " Activated. " << std::endl;
    }
}
