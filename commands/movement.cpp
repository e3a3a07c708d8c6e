// Go and entering rooms.
#include "game/Console.h"
#include "game/Game.h"
#include "game/Parser.h"
#include "world/Directions.h"
#include "world/FightRules.h"
#include "world/LockRules.h"
#include "world/Player.h"
#include "world/Room.h"
#include "world/World.h"

// Moves the player along a waypoint of the current room. Go turns the direction into a room name
// and then into a room, and EnterRoom checks the lock before changing anything, so a refused
// player stays put.
void Parser::Go(std::string direction) {
    Player& player = Player::GetInstance();
    const auto& ways = player.currentRoom->waypoints;
    auto way = ways.find(direction);
    if (way == ways.end()) {
        Out() << "You can only go " << DirectionList() << std::endl;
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
    // The lock rule asks about carried items through this function and needs no access to the
    // player.
    if (!rules::LetsIn(room, [this](std::string_view item) {
            return FindItem(std::string(item)) != nullptr;
        })) {
        Out() << "You need " << room.keycard << " to have access to " << room.name << std::endl;
        return;
    }
    // Opened once, a room stays open.
    room.locked = false;
    // startRoom is where KnockOut sends the player, so entering such a room moves the waking
    // place.
    if (rules::BecomesWakeRoom(room)) {
        startRoom = &room;
    }
    currentRoom = &room;
    ShowRoomOnArrival(room);
}
