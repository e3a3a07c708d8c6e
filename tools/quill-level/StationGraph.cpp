/*
 * Numbers the World's rooms and builds the tables that searches read: each room's ways in one flat
 * list, and the rooms that hold each character, console or item. The constructor must number all
 * rooms before AddContents runs, since a way may lead to any of them. SortTargets then makes a
 * second, sorted list of targets for HasWay, and later calls only read. The graph points to the
 * rooms and to their direction names, so these must outlive it.
 */
#include "tools/quill-level/StationGraph.h"

#include <algorithm>
#include <string_view>

#include "world/Player.h"
#include "world/Room.h"
#include "world/World.h"

StationGraph::StationGraph(const World& world) {
    rooms.reserve(world.rooms.size());
    // Names hashed once: a way names its room, and there are several ways to a room.
    std::unordered_map<std::string_view, int> named;
    named.reserve(world.rooms.size());
    indexes.reserve(world.rooms.size());
    for (const auto& [name, room] : world.rooms) {
        named.emplace(name, static_cast<int>(rooms.size()));
        indexes.emplace(room, static_cast<int>(rooms.size()));
        rooms.push_back(room);
    }
    // A start room whose name a later room took is no room of the World, yet
    // the player starts there and comes back there after a knock-out.
    if (Room* start = Player::GetInstance().startRoom;
        start != nullptr && !indexes.contains(start)) {
        // This room gets a number but no entry in named: a way that gives its name leads to the
        // room that replaced it.
        indexes.emplace(start, static_cast<int>(rooms.size()));
        rooms.push_back(start);
    }
    firstWay.reserve(rooms.size() + 1);
    for (int index = 0; index < Size(); ++index) {
        firstWay.push_back(ways.size());
        AddContents(index, named);
    }
    // The closing entry gives the last room an end to its range, and SortTargets needs it. Rooms
    // with 2, 0 and 3 ways give 0, 2, 2, 5, so the middle room's range is empty.
    firstWay.push_back(ways.size());
    SortTargets();
}

void StationGraph::SortTargets() {
    sortedTargets.reserve(ways.size());
    for (const Way& way : ways) {
        sortedTargets.push_back(way.to);
    }
    for (int index = 0; index < Size(); ++index) {
        // Each room's range is sorted by itself; sorting across ranges would mix the targets of
        // different rooms. The list of ways keeps its order of directions.
        std::sort(sortedTargets.begin() + static_cast<std::ptrdiff_t>(firstWay[index]),
                  sortedTargets.begin() + static_cast<std::ptrdiff_t>(firstWay[index + 1]));
    }
}

void StationGraph::AddContents(int index, const std::unordered_map<std::string_view, int>& named) {
    const Room& room = *rooms[index];
    for (const auto& [direction, target] : room.waypoints) {
        // A way to a name that no room has is left out, so searches never have to check for a
        // missing room.
        if (auto found = named.find(target); found != named.end()) {
            ways.push_back({&direction, found->second});
        }
    }
    for (const auto& [item, copies] : room.pickables) {
        // Rooms are handled in rising number, so these lists are in order without a sort.
        items[item].push_back(index);
    }
    for (const auto& [character, record] : room.friendlies) {
        characters[character].push_back(index);
    }
    for (const auto& [console, state] : room.specials) {
        consoles[console].push_back(index);
    }
}

int StationGraph::IndexOf(const Room* room) const {
    auto found = indexes.find(room);
    return found == indexes.end() ? -1 : found->second;
}

std::span<const StationGraph::Way> StationGraph::WaysFrom(int room) const {
    return std::span<const Way>(ways).subspan(firstWay[room], firstWay[room + 1] - firstWay[room]);
}

bool StationGraph::HasWay(int from, int to) const {
    auto first = sortedTargets.begin() + static_cast<std::ptrdiff_t>(firstWay[from]);
    auto last = sortedTargets.begin() + static_cast<std::ptrdiff_t>(firstWay[from + 1]);
    // The binary search relies on SortTargets having sorted this range; an empty range gives
    // false.
    return std::binary_search(first, last, to);
}

const std::vector<int>& StationGraph::Lookup(const std::map<std::string, std::vector<int>>& index,
                                             const std::string& name) {
    // Static because a reference is returned: every name found nowhere shares this one empty list.
    static const std::vector<int> none;
    auto found = index.find(name);
    return found == index.end() ? none : found->second;
}

const std::vector<int>& StationGraph::RoomsWithCharacter(const std::string& name) const {
    return Lookup(characters, name);
}
const std::vector<int>& StationGraph::RoomsWithConsole(const std::string& name) const {
    return Lookup(consoles, name);
}
const std::vector<int>& StationGraph::RoomsWithItem(const std::string& name) const {
    return Lookup(items, name);
}
