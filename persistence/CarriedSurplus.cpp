/*
 * Compares two inventories by copies per name and builds the room's whole new item table up front,
 * leaving PutDown a move and the printing. PutDown must get the same room, unchanged in between,
 * because its table is replaced rather than added to.
 */
#include "persistence/CarriedSurplus.h"

#include <map>
#include <set>

#include "game/Console.h"
#include "world/Room.h"

namespace {

std::map<std::string, std::int64_t> CopiesOf(const std::list<std::string>& inventory) {
    std::map<std::string, std::int64_t> copies;
    for (const std::string& item : inventory) {
        ++copies[item];
    }
    return copies;
}

}  // namespace

CarriedSurplus::CarriedSurplus(const std::list<std::string>& before,
                               const std::list<std::string>& after, const Room& room) {
    std::map<std::string, std::int64_t> carried = CopiesOf(before);
    std::map<std::string, std::int64_t> kept = CopiesOf(after);
    std::set<std::string> told;
    for (const std::string& item : before) {
        // The first entry of a name settles all its copies: A, B, A before and A after give A 2 -
        // 1 = 1, then B 1 - 0 = 1.
        if (!told.insert(item).second) {
            continue;
        }
        std::int64_t copies = carried[item] - kept[item];
        if (copies > 0) {
            surplus.emplace_back(item, copies);
        }
    }
    if (!surplus.empty()) {
        roomItems = room.pickables;
        for (const auto& [item, copies] : surplus) {
            roomItems[item] += copies;
        }
    }
}

void CarriedSurplus::PutDown(Room& room) {
    if (surplus.empty()) {
        return;
    }
    // This empties roomItems, so PutDown may run only once per object.
    room.pickables = std::move(roomItems);
    for (const auto& dropped : surplus) {
        Out() << " Dropped " << dropped.first << " in the room. " << std::endl;
    }
}

std::vector<std::string> CarriedSurplus::Names() const {
    std::vector<std::string> names;
    names.reserve(surplus.size());
    for (const auto& dropped : surplus) {
        names.push_back(dropped.first);
    }
    return names;
}
