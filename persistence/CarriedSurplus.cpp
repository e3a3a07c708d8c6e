#include "persistence/CarriedSurplus.h"

#include <cstdint>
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

void PutDownSurplus(const std::list<std::string>& before, const std::list<std::string>& after,
                    Room& room) {
    std::map<std::string, std::int64_t> carried = CopiesOf(before);
    std::map<std::string, std::int64_t> kept = CopiesOf(after);
    std::set<std::string> told;
    for (const std::string& item : before) {
        if (!told.insert(item).second) {
            continue;
        }
        std::int64_t surplus = carried[item] - kept[item];
        if (surplus > 0) {
            room.PutItem(item, surplus);
            Out() << " Dropped " << item << " in the room. " << std::endl;
        }
    }
}
