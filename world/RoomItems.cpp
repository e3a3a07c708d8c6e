// The copies of the items lying in a room.
#include "world/Room.h"

void Room::PutItem(const std::string& name, std::int64_t copies) {
    pickables[name] += copies;
}

bool Room::TakeItem(const std::string& name) {
    auto found = pickables.find(name);
    if (found == pickables.end()) {
        return false;
    }
    if (--found->second <= 0) {
        pickables.erase(found);
    }
    return true;
}
