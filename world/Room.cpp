/*
 * Tells what a name stands for in a room and turns its robots hostile.
 */
#include "world/Room.h"

// A name that is both an item and a robot here counts as Pickable.
RoomThing Room::KindOf(const std::string& thing) const {
    if (pickables.contains(thing)) {
        return RoomThing::Pickable;
    }
    if (enemies.Contains(thing)) {
        return RoomThing::Enemy;
    }
    if (friendlies.contains(thing)) {
        return RoomThing::Friendly;
    }
    if (specials.contains(thing)) {
        return RoomThing::Special;
    }
    return RoomThing::Nothing;
}

void Room::MakeEnemiesHostile() {
    enemies.ForEach([](Enemy& robot) { robot.hostile = true; });
}
