/*
 * Turns the live game into text and plain values that tests can compare. DumpWorld sends the
 * catalogue, then each room, then the player's line into one stream. That last line takes two
 * steps: PlayerStateNow copies the live state into a PlayerState, and DumpPlayer formats the copy.
 * The room and item lines come from the World passed in, while the player's line is read from the
 * Player and World singletons.
 */
#include "tests/support/WorldDump.h"

#include <sstream>

#include "world/LevelDiagnostics.h"
#include "world/Object.h"
#include "world/Player.h"
#include "world/Room.h"
#include "world/World.h"

namespace {

// A name quoted, its control characters written as escapes.
std::string QuotedName(const std::string& name) {
    return Quoted(Escaped(name));
}

// A null room gives "(none)", so a player who stands nowhere yet can still be dumped.
std::string NameOf(const Room* room) {
    return room != nullptr ? std::string(room->name) : "(none)";
}

void DumpCatalogue(const World& world, std::ostream& text) {
    for (const auto& [name, item] : world.pickables) {
        text << "item " << name << " | " << item->name << " | " << item->description << " | damage "
             << DamageOf(item);
        text << "\n";
    }
    for (const auto& [name, console] : world.specials) {
        text << "console " << name << " | " << console->description << "\n";
    }
    for (const auto& [name, character] : world.friendlies) {
        text << "character " << name << " | " << character->reward << " | " << character->dialog
             << " | " << character->description << "\n";
    }
}

void DumpRoom(const Room& room, std::ostream& text) {
    text << "room " << room.name << " | " << room.description << " | " << room.action
         << " | locked " << room.locked << " | keycard " << room.keycard << "\n";
    for (const auto& [item, count] : room.pickables) {
        text << "  item " << item << " " << count << "\n";
    }
    for (const auto& [console, one] : room.specials) {
        text << "  console " << console << " " << one << "\n";
    }
    // One line for each robot rather than a count for each kind, so damage done to a single robot
    // changes the dump.
    for (const auto& [kind, robots] : room.enemies.ByKind()) {
        for (const Enemy& robot : robots) {
            text << "  robot " << kind << " " << robot.health << "\n";
        }
    }
    for (const auto& [direction, target] : room.waypoints) {
        text << "  way " << direction << " -> " << target << "\n";
    }
    // Both the key and the character's own name are written, so a key that leads to another
    // character shows up.
    for (const auto& [name, character] : room.friendlies) {
        text << "  character " << name << " is " << character->name << "\n";
    }
}

}  // namespace

PlayerState PlayerStateNow() {
    const Player& player = Player::GetInstance();
    PlayerState state;
    state.health = player.health;
    state.currentRoom = NameOf(player.currentRoom);
    state.startRoom = NameOf(player.startRoom);
    state.weapon = player.WeaponName();
    state.inventory = player.inventory;
    for (const auto& [name, item] : World::GetInstance().pickables) {
        // The cast gives null for an item that is no weapon, which keeps it out of the damage map.
        if (const auto* weapon = dynamic_cast<const Weapon*>(item)) {
            state.weaponDamage[name] = weapon->damage;
        }
    }
    state.inCombat = player.inCombat;
    return state;
}

std::string DumpPlayer(const PlayerState& state) {
    std::ostringstream text;
    // Quoting keeps a blank or a ";" inside a name apart from the separators around it.
    text << "player health " << state.health << " | room " << QuotedName(state.currentRoom)
         << " | start " << QuotedName(state.startRoom) << " | weapon " << QuotedName(state.weapon)
         << " | inventory [";
    for (const std::string& item : state.inventory) {
        text << QuotedName(item) << ";";
    }
    text << "] | damage [";
    for (const auto& [name, damage] : state.weaponDamage) {
        text << QuotedName(name) << "=" << damage << ";";
    }
    text << "] | in combat " << state.inCombat;
    return text.str();
}

// GoogleTest finds this by its name and argument type, so a failed comparison of two states prints
// them as text.
void PrintTo(const PlayerState& state, std::ostream* out) {
    *out << DumpPlayer(state);
}

std::string DumpWorld(const World& world) {
    std::ostringstream text;
    DumpCatalogue(world, text);
    for (const auto& [name, room] : world.rooms) {
        DumpRoom(*room, text);
    }
    text << DumpPlayer(PlayerStateNow()) << "\n";
    return text.str();
}
