#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "world/NameTable.h"

class Room;

// What a Load takes from the player is not lost: each copy the inventory held
// before beyond those it holds after is put down in the room, and each name so
// put down is told with Drop's line, in the order of its oldest entry before.
//
// It is worked out before the Load changes anything, as all that needs memory
// is; putting it down then needs none but for the telling.
class CarriedSurplus {
public:
    CarriedSurplus(const std::list<std::string>& before, const std::list<std::string>& after,
                   const Room& room);

    void PutDown(Room& room);

    // The names that would be put down, each once, in the order they are told.
    std::vector<std::string> Names() const;

private:
    std::vector<std::pair<std::string, std::int64_t>> surplus;
    // The items of the room once the surplus lies there too.
    NamedValues<std::int64_t> roomItems;
};
