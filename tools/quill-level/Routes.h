#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/quill-level/AutopilotFights.h"
#include "tools/quill-level/RobotRuns.h"
#include "tools/quill-level/StationGraph.h"
#include "world/Arsenal.h"

class Room;

// Whether a player can type the name: it holds no line break.
bool Typeable(const std::string& name);

// Whether the player may go now to the room a way leads to: a room other
// than this one, open to the key cards carried, with no robot the arsenal
// cannot beat.
bool Passable(int next, const Room& from, const StationGraph& graph, RobotRuns& robots,
              const Arsenal& arsenal);

// What the player brings along a route.
struct RouteGear {
    FightGear fight;
    int painKillers = 0;
    Arsenal arsenal;
};

// The cheapest ways from one room to the nearest room that a test picks: a
// step costs 1, and each room's fights what RobotRuns::FightCost says. The
// arrays stay from one search to the next: a large station is searched for
// every goal, and most searches end close by.
class RouteFinder {
public:
    RouteFinder(const StationGraph& graphGiven, RobotRuns& robotsGiven)
        : graph(graphGiven),
          robots(robotsGiven),
          cost(graphGiven.Size()),
          cameBy(graphGiven.Size()),
          cameFrom(graphGiven.Size(), -1),
          seen(graphGiven.Size(), 0) {}

    // The ways to take, in order; empty when no room picked can be reached.
    std::vector<const StationGraph::Way*> Find(int from, const RouteGear& gear,
                                               const std::function<bool(const Room&)>& picks);

private:
    const StationGraph& graph;
    RobotRuns& robots;
    std::vector<std::int64_t> cost;
    std::vector<const StationGraph::Way*> cameBy;
    std::vector<int> cameFrom;
    // The search that last reached each room.
    std::vector<unsigned> seen;
    unsigned search = 0;

    void Reach(int room, std::int64_t through, const StationGraph::Way* way, int previous);
    std::vector<const StationGraph::Way*> WaysTo(int from, int to) const;
};
