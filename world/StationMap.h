#pragma once

#include <string>
#include <vector>

#include "world/MapLayout.h"

class Room;
class World;

// The places of the station's map: the rooms in name order, then the rooms
// that ways lead to but the level does not have. quill-level map and the web
// edition's Map panel both draw it, laid out by LayOutMap.
struct Station {
    MapGraph graph;
    std::vector<std::string> names;
    std::vector<const Room*> rooms;  // none for a room the level lacks
};

Station StationOf(const World& world);
