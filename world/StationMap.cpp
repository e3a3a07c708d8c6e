/*
 * Numbers each room, then each way's target that no room bears, so that the station can be drawn
 * as a graph. The names, the rooms and the graph share one numbering: place n is names[n] and
 * rooms[n].
 */
#include "world/StationMap.h"

#include <string_view>
#include <unordered_map>

#include "world/LevelFormat.h"
#include "world/Player.h"
#include "world/Room.h"
#include "world/World.h"

Station StationOf(const World& world) {
    Station station;
    std::unordered_map<std::string, int> placeOf;
    auto place = [&](std::string_view name, const Room* room) {
        auto [found, added] =
            placeOf.emplace(std::string(name), static_cast<int>(station.names.size()));
        if (added) {
            station.names.emplace_back(name);
            station.rooms.push_back(room);
        }
        return found->second;
    };
    // All rooms get their places before a way is followed: place keeps the room of the first call
    // only, so a target met first would stay without its room.
    for (const auto& [name, room] : world.rooms) {
        place(name, room);
    }
    for (const auto& [name, room] : world.rooms) {
        for (const auto& [direction, target] : room->waypoints) {
            // A way to nowhere, unless a room bears that name.
            if (target != levelfile::kNowhere || placeOf.contains(std::string(target))) {
                station.graph.ways.push_back(
                    {placeOf[std::string(name)], place(target, nullptr), std::string(direction)});
            }
        }
    }
    station.graph.places = static_cast<int>(station.names.size());
    station.graph.start = placeOf[std::string(Player::GetInstance().startRoom->name)];
    return station;
}
