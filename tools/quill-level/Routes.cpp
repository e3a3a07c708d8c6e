/*
 * Finds the cheapest route to a room that a test picks, with Dijkstra's algorithm over the
 * numbered rooms of a StationGraph. Find takes rooms from the queue by cost, filters their ways
 * through Typeable and Passable, and has Reach record how each room was entered. WaysTo then
 * follows those records back to the start. A new search number makes all older records stale, so
 * no array needs clearing.
 */
#include "tools/quill-level/Routes.h"

#include <algorithm>
#include <queue>
#include <string_view>

#include "world/LockRules.h"
#include "world/Player.h"
#include "world/Room.h"

namespace {

constexpr int kStepCost = 1;

}  // namespace

bool Typeable(const std::string& name) {
    return name.find_first_of("\r\n") == std::string::npos;
}

bool Passable(int next, const Room& from, const StationGraph& graph, RobotRuns& robots,
              const Arsenal& arsenal) {
    const Room& room = graph.RoomAt(next);
    auto carries = [](std::string_view card) {
        return Player::GetInstance().FindItem(std::string(card)) != nullptr;
    };
    if (&room == &from || !rules::LetsIn(room, carries)) {
        return false;
    }
    return !robots.HasUnbeatable(next, arsenal);
}

std::vector<const StationGraph::Way*> RouteFinder::Find(
    int from, const RouteGear& gear, const std::function<bool(const Room&)>& picks) {
    ++search;
    using Entry = std::pair<std::int64_t, int>;  // cost, room
    // Equal costs are ordered by room number, so the smaller number comes out first.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
    Reach(from, 0, nullptr, -1);
    queue.push({0, from});
    while (!queue.empty()) {
        auto [distance, room] = queue.top();
        queue.pop();
        // A room is queued again when a cheaper route to it turns up; the dearer entry left behind
        // is dropped here.
        if (distance > cost[room]) {
            continue;
        }
        const Room& here = graph.RoomAt(room);
        // Tested when the room leaves the queue, because only then is its cost final. The start
        // itself is never an answer.
        if (room != from && picks(here)) {
            return WaysTo(from, room);
        }
        for (const StationGraph::Way& way : graph.WaysFrom(room)) {
            if (!Typeable(std::string(*way.direction)) ||
                !Passable(way.to, here, graph, robots, gear.arsenal)) {
                continue;
            }
            // Fights are paid for on entering. A room with one easy robot costs 1 + 3 = 4.
            std::int64_t through =
                distance + kStepCost + robots.FightCost(way.to, gear.fight, gear.painKillers);
            // A cost left by an earlier search means nothing now, so seen is tested first.
            if (seen[way.to] != search || through < cost[way.to]) {
                Reach(way.to, through, &way, room);
                queue.push({through, way.to});
            }
        }
    }
    return {};
}

void RouteFinder::Reach(int room, std::int64_t through, const StationGraph::Way* way,
                        int previous) {
    seen[room] = search;
    cost[room] = through;
    cameBy[room] = way;
    cameFrom[room] = previous;
}

std::vector<const StationGraph::Way*> RouteFinder::WaysTo(int from, int to) const {
    std::vector<const StationGraph::Way*> ways;
    // The walk runs from goal to start, so the ways come out last first and need reversing.
    for (int room = to; room != from; room = cameFrom[room]) {
        ways.push_back(cameBy[room]);
    }
    std::ranges::reverse(ways);
    return ways;
}
