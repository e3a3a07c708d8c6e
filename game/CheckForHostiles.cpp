/*
 * Announces the first hostile in the player's room and hands over to the parser's combat prompt;
 * without a room or a hostile it does nothing.
 */
#include "game/Console.h"
#include "game/Parser.h"
#include "world/Player.h"
#include "world/Room.h"

void Player::CheckForHostiles() {
    if (currentRoom == nullptr) {
        return;
    }
    const Enemy* hostile = currentRoom->enemies.FirstHostile();
    if (hostile != nullptr) {
        std::string name = hostile->GetName();
        Out() << "A hostile " << name << " spotted you !  You could Attack it or Hack it."
              << std::endl;
        Parser::GetInstance().ReadCombatCommand(name);
    }
}
