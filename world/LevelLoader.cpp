// Fills the World from the level file. The level has been checked before
// (world/LevelCheck), so this only reads; it never reports.
#include "world/LevelLoader.h"

#include <tinyxml2.h>

#include <cstring>
#include <memory>
#include <optional>

#include "world/Integer.h"
#include "world/Player.h"
#include "world/Vocabulary.h"
#include "world/World.h"
#include "world/XmlWalk.h"

using tinyxml2::XMLElement;

namespace {

// A missing element and one without text both give an empty string; the null check comes first
// because a std::string cannot be built from a null pointer.
std::string TextOf(const XMLElement* element) {
    const char* text = element == nullptr ? nullptr : element->GetText();
    return text == nullptr ? std::string() : std::string(text);
}

std::string ChildText(const XMLElement* parent, const char* childName) {
    return TextOf(parent->FirstChildElement(childName));
}

std::string AttributeOf(const XMLElement* element, const char* attributeName) {
    const char* value = element->Attribute(attributeName);
    return value == nullptr ? std::string() : std::string(value);
}

}  // namespace

// Makes the item through the factory registered for its type; an item whose type has no factory is
// left out of the World.
void LevelLoader::LoadItem(const XMLElement* element) {
    auto factory = world.objectFactories.find(AttributeOf(element, "type"));
    if (factory == world.objectFactories.end()) {
        return;
    }
    std::unique_ptr<Object> item = factory->second();
    std::string name = ChildText(element, "name");
    // The name is set after LoadProperties, so the text of <name> has the last word. The
    // description is replaced only when the element has one; otherwise the item keeps what it
    // already holds.
    item->LoadProperties(element, item.get());
    item->name = name;
    if (const XMLElement* description = element->FirstChildElement("description")) {
        item->description = TextOf(description);
    }
    world.pickables[name] = world.Keep(std::move(item));
}

void LevelLoader::LoadConsole(const XMLElement* element) {
    auto console = std::make_unique<Special>();
    console->name = ChildText(element, "name");
    console->description = ChildText(element, "description");
    // The key is copied out first, because the right side of the assignment runs before the left
    // and by then console has been moved from.
    std::string name = console->name;
    world.specials[name] = world.Keep(std::move(console));
}

// Must run before the rooms are loaded, since LoadRoomContents looks characters up by name. A
// child that is missing leaves its field empty.
void LevelLoader::LoadCharacter(const XMLElement* element) {
    auto character = std::make_unique<Friendly>();
    character->name = ChildText(element, "name");
    character->reward = ChildText(element, "reward");
    character->dialog = ChildText(element, "dialog");
    character->description = ChildText(element, "description");
    std::string name = character->name;
    world.friendlies[name] = world.Keep(std::move(character));
}

namespace {

// Items and consoles go into the room by name with a count of 1, while characters are resolved to
// the World's own entries.
void LoadRoomContents(World& world, Room& room, const RoomElements& elements) {
    ForEachChild(elements.pickables, "object", [&](const XMLElement* object) {
        // Whatever number the level gives, one copy lies here.
        room.pickables[AttributeOf(object, "name")] = 1;
    });
    if (elements.special != nullptr) {
        room.specials[TextOf(elements.special)] = 1;
    }
    ForEachChild(elements.enemies, "enemy", [&](const XMLElement* enemy) {
        // A count that cannot be read becomes 0 and so adds no robots.
        std::int32_t count = ParseInteger(enemy->GetText()).value_or(0);
        std::optional<Enemy> robot = CreateEnemy(AttributeOf(enemy, "type"));
        // The test for a positive count also guards the cast: -1 as a std::size_t would be the
        // largest value the type holds.
        if (robot && count > 0) {
            room.enemies.Add(*robot, static_cast<std::size_t>(count));
        }
    });
    // Shared by both sources of ways below, so that they follow the same rules. A missing
    // direction becomes the empty key, and a later way in the same direction replaces the earlier
    // one.
    auto loadWay = [&](const XMLElement* way, const char* direction) {
        // Empty content (no text at all, or an empty CDATA section) is no way.
        const char* target = way->GetText();
        room.waypoints[direction == nullptr ? std::string() : std::string(direction)] =
            target == nullptr || *target == '\0' ? "null" : target;
    };
    // When the ways have already been gathered, their elements and directions are used as they
    // are; otherwise the children of <waypoint> are walked and each direction is read here.
    if (elements.ways != nullptr) {
        for (const RoomElements::Way& way : *elements.ways) {
            loadWay(way.element, way.direction);
        }
    } else {
        ForEachChild(elements.waypoint, "room",
                     [&](const XMLElement* way) { loadWay(way, way->Attribute("direction")); });
    }
    ForEachChild(elements.friendlies, "friendly", [&](const XMLElement* friendly) {
        std::string name = AttributeOf(friendly, "name");
        room.friendlies[name] = world.FindFriendly(name);
    });
}

}  // namespace

// Each text already found in elements is preferred, and only without it is the element itself
// read. The World owns the room from the start, so the plain pointer can be given to the player
// and to the table of rooms.
void LevelLoader::LoadRoom(const XMLElement* element, const RoomElements& elements) {
    Room* room = world.Keep(std::make_unique<Room>());
    // Only the presence of the element counts, not its content. If several rooms have one, the
    // last loaded becomes the start.
    if (elements.startRoom != nullptr) {
        Player& player = Player::GetInstance();
        player.startRoom = room;
        player.currentRoom = room;
    }
    room->name =
        elements.name != nullptr ? std::string(elements.name) : AttributeOf(element, "name");
    room->description = elements.descriptionText != nullptr ? std::string(elements.descriptionText)
                                                            : TextOf(elements.description);
    room->action =
        elements.actionText != nullptr ? std::string(elements.actionText) : TextOf(elements.action);
    // Stays null when there is neither a text nor an element, which leaves the room open. The
    // comparison is exact: "Yes" locks the room, "yes" does not.
    const char* locked = elements.lockedText != nullptr ? elements.lockedText
                         : elements.locked == nullptr   ? nullptr
                                                        : elements.locked->GetText();
    room->locked = locked != nullptr && std::strcmp(locked, "Yes") == 0;
    if (elements.keycard != nullptr) {
        room->keycard = TextOf(elements.keycard);
    }
    LoadRoomContents(world, *room, elements);
    // Entered under its name only once it is filled; a later room of the same name takes over the
    // entry.
    world.rooms[room->name] = room;
}

// Keeps one robot of each kind in the World under the kind's name, apart from those
// LoadRoomContents creates for the rooms. CreateEnemy's result is dereferenced unchecked, so each
// kind listed must be one it knows.
void LevelLoader::LoadKindRobots() {
    for (const char* kind :
         {quest::kAndroid, quest::kIngenoid, quest::kMortroid, quest::kDreadbot}) {
        world.enemies[kind] = world.Keep(std::make_unique<Enemy>(*CreateEnemy(kind)));
    }
}

void World::LoadLevel(const XMLElement* level) {
    LevelLoader loader(*this);
    ForEachChildOfFirst(level, "pickables", "pickable", [&](auto* e) { loader.LoadItem(e); });
    ForEachChildOfFirst(level, "specials", "special", [&](auto* e) { loader.LoadConsole(e); });
    ForEachChildOfFirst(level, "friendlies", "friendly", [&](auto* e) { loader.LoadCharacter(e); });
    // The temporary RoomElements lives until LoadRoom returns, so LoadRoom must not keep a
    // reference to it.
    ForEachChildOfFirst(level, "rooms", "room",
                        [&](auto* e) { loader.LoadRoom(e, RoomElements(e)); });
    loader.LoadKindRobots();
}
