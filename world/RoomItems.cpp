// The copies of the items lying in a room.
#include "world/Room.h"

void Room::PutItem(const std::string& item, std::int64_t copies) {
    pickables[item] += copies;
}

bool Room::TakeItem(const std::string& item) {
    auto found = pickables.find(item);
    if (found == pickables.end()) {
        return false;
    }
    if (--found->second <= 0) {
        pickables.erase(found);
    }
    return true;
}
