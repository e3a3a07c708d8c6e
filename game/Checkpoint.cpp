/*
 * Records old values just before they can change and writes them back on request. KeepScope has to
 * run ahead of each line; it notices a new room or weapon and passes it to the Keep methods, which
 * store a value the first time and leave it alone afterwards, so the oldest one wins. Records hold
 * raw pointers into the world, so the rooms, characters, consoles and weapons must outlive them.
 */
#include "game/Checkpoint.h"

#include <algorithm>
#include <string>

#include "world/Friendly.h"
#include "world/Object.h"
#include "world/Room.h"
#include "world/World.h"

namespace {

template <typename Kept, typename Record>
bool Holds(const std::vector<Kept>& kept, const Record* record) {
    return std::any_of(kept.begin(), kept.end(),
                       [record](const Kept& one) { return one.first == record; });
}

}  // namespace

void Checkpoint::KeepScope(const Player& now) {
    // lastRoom only saves repeated work. Walking from A to B and back calls KeepWhole for A again,
    // which returns early because A is already whole.
    if (now.currentRoom != lastRoom && now.currentRoom != nullptr) {
        KeepWhole(*now.currentRoom);
        lastRoom = now.currentRoom;
    }
    if (now.weapon != lastWeapon) {
        // The cast gives null for an empty hand or an object that is no Weapon, and then there is
        // no damage to keep.
        if (auto* weapon = dynamic_cast<Weapon*>(now.weapon)) {
            KeepDamage(*weapon);
        }
        lastWeapon = now.weapon;
    }
}

void Checkpoint::KeepDamage(Weapon& weapon) {
    // A weapon first met at damage 20 and met again at 25 stays recorded at 20.
    if (!Holds(weapons, &weapon)) {
        weapons.emplace_back(&weapon, weapon.damage);
    }
}

// Finds the room's record or adds one holding the flags alone. The reference points into the rooms
// vector, so a later call that adds a record may invalidate it.
Checkpoint::RoomState& Checkpoint::KeepFlags(Room& room) {
    auto kept = std::find_if(rooms.begin(), rooms.end(),
                             [&room](const RoomState& state) { return state.room == &room; });
    if (kept != rooms.end()) {
        return *kept;
    }
    return rooms.emplace_back(RoomState{&room, room.visited, room.locked, false, {}, {}});
}

void Checkpoint::KeepWhole(Room& room) {
    RoomState& state = KeepFlags(room);
    if (state.whole) {
        return;
    }
    // Until now the room was never the player's in this turn's lines, so its
    // items and robots are still as they were at the checkpoint.
    state.whole = true;
    // The contents are copied before the loop over the waypoints, whose KeepFlags calls may grow
    // rooms and leave state dangling.
    state.pickables = room.pickables;
    state.enemies = room.enemies;
    const World& world = World::GetInstance();
    for (const auto& [way, target] : room.waypoints) {
        if (Room* next = world.FindRoom(target)) {
            KeepFlags(*next);
        }
    }
    for (const auto& [name, character] : room.friendlies) {
        if (character != nullptr) {
            KeepCharacter(*character);
        }
    }
    for (const auto& [name, count] : room.specials) {
        if (Special* console = world.FindSpecial(name)) {
            KeepConsole(*console);
        }
    }
}

void Checkpoint::KeepCharacter(Friendly& character) {
    if (!Holds(characters, &character)) {
        characters.emplace_back(&character, std::pair(character.rewardGiven, character.questDone));
    }
}

void Checkpoint::KeepConsole(Special& console) {
    if (!Holds(consoles, &console)) {
        consoles.emplace_back(&console, console.activated);
    }
}

void Checkpoint::PutBack() {
    for (RoomState& state : rooms) {
        state.room->visited = state.visited;
        state.room->locked = state.locked;
        if (state.whole) {
            // Moving is enough because the records are cleared below. A record that is not whole
            // has empty contents, and assigning those would strip the room.
            state.room->pickables = std::move(state.pickables);
            state.room->enemies = std::move(state.enemies);
        }
    }
    for (const auto& [character, flags] : characters) {
        character->rewardGiven = flags.first;
        character->questDone = flags.second;
    }
    for (const auto& [console, activated] : consoles) {
        console->activated = activated;
    }
    for (const auto& [weapon, damage] : weapons) {
        weapon->damage = damage;
    }
    rooms.clear();
    characters.clear();
    consoles.clear();
    weapons.clear();
    // Without this reset the next KeepScope would take the current room and weapon for already
    // kept, though their records are gone.
    lastRoom = nullptr;
    lastWeapon = nullptr;
}

std::size_t Checkpoint::Bytes() const {
    std::size_t bytes = sizeof *this;
    for (const std::string& item : player.inventory) {
        // Counts a list node as its string, two links and the text's capacity.
        bytes += sizeof item + 2 * sizeof(void*) + item.capacity();
    }
    for (const RoomState& state : rooms) {
        bytes += sizeof state;
        for (const auto& [name, count] : state.pickables) {
            bytes += sizeof name + sizeof count + name.capacity();
        }
        for (const auto& [kind, robots] : state.enemies.ByKind()) {
            bytes += kind.capacity() + robots.capacity() * sizeof(Enemy) + 64;
        }
    }
    // sizeof does not evaluate front(), so an empty vector is fine here.
    bytes += characters.capacity() * sizeof characters.front();
    bytes += consoles.capacity() * sizeof consoles.front();
    bytes += weapons.capacity() * sizeof weapons.front();
    return bytes;
}
