#include "game/Console.h"
#include "game/Parser.h"
#include "world/Player.h"
#include "world/Room.h"

void Player::CheckForHostiles() {
    if (currentRoom == nullptr) {
        return;
    }
    for (const auto& [kind, enemy] : currentRoom->enemies) {
        if (enemy->hostile) {
            std::string name = enemy->GetName();
            Out() << "A hostile " << name << " spotted you !  You could Attack it or Hack it."
                  << std::endl;
            Parser::GetInstance().ReadCombatCommand(name);
            return;
        }
    }
}
