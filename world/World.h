#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "world/Enemy.h"
#include "world/Friendly.h"
#include "world/LevelCheck.h"
#include "world/Object.h"
#include "world/Room.h"
#include "world/Singleton.h"

namespace tinyxml2 {
class XMLElement;
}

// Everything the level file defines. Maps are keyed by name; a later entry of
// the same name replaces an earlier one in its map, but every record stays
// alive (and owned here) until the process ends.
class World : public Singleton<World> {
public:
    explicit World(Key) { RegisterObjectKinds(); }

    using ObjectFactory = std::function<std::unique_ptr<Object>()>;

    std::map<std::string, ObjectFactory> objectFactories;
    std::map<std::string, Enemy*> enemies;
    std::map<std::string, Friendly*> friendlies;
    std::map<std::string, Object*> pickables;
    std::map<std::string, Special*> specials;
    std::map<std::string, Room*> rooms;

    void RegisterObjectKinds();
    // Checks the level (its root element, or nothing) and fills the World
    // with it in one walk: the game, the level tool and the tests all load
    // this way (world/LevelReader.cpp). The problems are CheckLevel's; when
    // there are any, the World holds a part of the level and is not to be
    // played.
    std::vector<LevelProblem> LoadLevel(const tinyxml2::XMLElement* level);

    Room* FindRoom(std::string name) const;
    Object* FindPickable(std::string name) const;
    Special* FindSpecial(std::string name) const;
    Friendly* FindFriendly(std::string name) const;
    Enemy* FindEnemy(std::string name) const;

    // Takes ownership of a record made by the loader and returns it.
    template <typename Record>
    Record* Keep(std::unique_ptr<Record> record) {
        records.emplace_back(record.get(), [](void* one) { delete static_cast<Record*>(one); });
        return record.release();
    }

private:
    // Records of every kind, each with its own deleter: a station of many
    // rooms holds hundreds of thousands, so no shared count is made for each.
    std::vector<std::unique_ptr<void, void (*)(void*)>> records;
};
