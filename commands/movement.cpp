// Go and entering rooms.
#include "game/Console.h"
#include "game/Parser.h"
#include "world/Player.h"
#include "world/Room.h"
#include "world/Vocabulary.h"
#include "world/World.h"

void Parser::Go(std::string direction) {
    Player& player = Player::GetInstance();
    const auto& ways = player.currentRoom->waypoints;
    auto way = ways.find(direction);
    if (way == ways.end()) {
        Out() << "You can only go North, South, East, West, Up or Down" << std::endl;
        return;
    }
    Room* next = World::GetInstance().FindRoom(way->second);
    if (next == nullptr) {
        Out() << "There is nothing there..." << std::endl;
        return;
    }
    player.EnterRoom(*next);
}

void Player::EnterRoom(Room& room) {
    if (room.locked) {
        if (FindItem(room.keycard) == nullptr) {
            Out() << "You need " << room.keycard << " to have access to " << room.name << std::endl;
            return;
        }
        room.locked = false;
    }
    if (room.name == quest::kMedBay) {
        startRoom = &room;
    }
    currentRoom = &room;
    Out() << room.description << std::endl;
    if (!room.visited) {
        Out() << room.action << std::endl;
        room.visited = true;
    }
}
