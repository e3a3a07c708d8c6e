#pragma once

#include <vector>

#include "tools/quill-level/AutopilotFights.h"
#include "tools/quill-level/StationGraph.h"
#include "world/Arsenal.h"
#include "world/Enemy.h"

// The robots of each room in runs of alike ones (one kind, the same health,
// attack and state), each weighed once for all of its run: a station may
// hold a thousand robots in a room, and every search of a route weighs the
// rooms it passes. Robots change only where the player fights, so the runs
// of a room are made again only after a command there.
class RobotRuns {
public:
    struct Run {
        const Enemy* robot;
        int count;
    };

    explicit RobotRuns(const StationGraph& graphGiven)
        : graph(graphGiven), runs(graphGiven.Size()), made(graphGiven.Size(), 0) {}

    const std::vector<Run>& Of(int room) {
        if (made[room] == 0) {
            Make(room);
        }
        return runs[room];
    }

    void Forget(int room) {
        if (room >= 0) {
            made[room] = 0;
        }
    }

    // Whether a hostile robot of the room is one the arsenal cannot beat.
    bool HasUnbeatable(int room, const Arsenal& arsenal);

    // What the room's fights add to a route's cost: a robot the player beats
    // without a knock-out costs a little, any other one a detour's worth.
    int FightCost(int room, const FightGear& gear, int painKillers);

private:
    const StationGraph& graph;
    std::vector<std::vector<Run>> runs;
    std::vector<char> made;

    void Make(int room);
};
