#pragma once

#include <list>
#include <string>

class Room;

// What a Load takes from the player is not lost: each copy the inventory held
// before beyond those it holds after is put down in the room, and each name so
// put down is told with Drop's line, in the order of its oldest entry before.
void PutDownSurplus(const std::list<std::string>& before, const std::list<std::string>& after,
                    Room& room);
