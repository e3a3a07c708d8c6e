// Examine and the room description.
#include "game/Console.h"
#include "game/Parser.h"
#include "world/Player.h"
#include "world/Room.h"
#include "world/Vocabulary.h"
#include "world/World.h"

namespace {

// Describes the current room as a whole or one named thing. Examine tests for the room word first,
// then lets DescriptionOf find the text by asking the room what kind of thing the name is. The
// world's catalogue supplies the description of things in the room, and the inventory is the
// fallback. Only the keys of the room's maps are printed in its lists.
template <typename Map>
void PrintNames(const Map& things) {
    for (const auto& entry : things) {
        Out() << entry.first << std::endl;
    }
}

// The description of what the name stands for in the room, or of a carried
// item; nothing when neither holds a described thing of that name.
const std::string* DescriptionOf(const Room& room, const std::string& name) {
    const World& world = World::GetInstance();
    const Object* item = nullptr;
    // The room decides first, so an item that both lies here and is carried is described as the
    // one in the room.
    switch (room.KindOf(name)) {
        case RoomThing::Pickable:
            item = world.FindPickable(name);
            break;
        case RoomThing::Enemy: {
            const EnemyKind* robot = world.FindEnemy(name);
            // Returns directly because a robot's kind is not handled through the Object pointer
            // that the item cases share. The text belongs to the kind, so robots of one name read
            // alike.
            return robot == nullptr ? nullptr : &robot->description;
        }
        case RoomThing::Friendly: {
            const Friendly* character = world.FindFriendly(name);
            return character == nullptr ? nullptr : &character->description;
        }
        case RoomThing::Special:
            item = world.FindSpecial(name);
            break;
        case RoomThing::Nothing:
            // Reached only when the room knows nothing by this name.
            item = Player::GetInstance().FindItem(name);
            break;
    }
    return item == nullptr ? nullptr : &item->description;
}

}  // namespace

// The enemy count is printed even when it is 0, while the lists below are left out when empty.
void Room::DescribeRoom() const {
    Out() << "\nI'm in the " << name << std::endl;
    Out() << description << std::endl;
    Out() << "There are " << enemies.Count() << " "
          << " Enemies " << std::endl;
    if (!pickables.empty()) {
        Out() << " \nI could Take :" << std::endl;
        PrintNames(pickables);
    }
    if (!friendlies.empty()) {
        // No line break follows, so the first name stands on this line and later ones each get
        // their own.
        Out() << "\nI could talk to " << std::flush;
        PrintNames(friendlies);
    }
    if (!specials.empty()) {
        Out() << "\nI could Activate " << std::flush;
        PrintNames(specials);
    }
}

void Parser::Examine(std::string name) {
    const Room& room = *Player::GetInstance().currentRoom;
    if (name == quest::kRoomWord) {
        room.DescribeRoom();
        return;
    }
    const std::string* description = DescriptionOf(room, name);
    if (description == nullptr) {
        Out() << "Examine what ? " << std::endl;
        return;
    }
    Out() << *description << std::endl;
}
