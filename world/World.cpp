#include "world/World.h"

#include <memory>

namespace {

template <typename Value>
Value* FindByName(const std::map<std::string, Value*>& map, const std::string& name) {
    auto found = map.find(name);
    return found == map.end() ? nullptr : found->second;
}

}  // namespace

void World::RegisterObjectKinds() {
    objectFactories["weapon"] = [] { return std::make_unique<Weapon>(); };
    objectFactories["firstAid"] = [] { return std::make_unique<firstAidBox>(); };
    objectFactories["electronic"] = [] { return std::make_unique<Electronic>(); };
    objectFactories["special"] = [] { return std::make_unique<Special>(); };
}

Room* World::FindRoom(std::string name) const {
    return FindByName(rooms, name);
}
Object* World::FindPickable(std::string name) const {
    return FindByName(pickables, name);
}
Special* World::FindSpecial(std::string name) const {
    return FindByName(specials, name);
}
Friendly* World::FindFriendly(std::string name) const {
    return FindByName(friendlies, name);
}
Enemy* World::FindEnemy(std::string name) const {
    return FindByName(enemies, name);
}
