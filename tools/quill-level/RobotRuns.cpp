/*
 * Groups a room's robots into runs of alike neighbours, and judges from them whether the room can
 * be passed and what its fights cost. Both questions go through Of, which has Make build the runs
 * if they are not marked as made. Runs point to robots rather than copy them, so a room must be
 * forgotten once its robots change.
 */
#include "tools/quill-level/RobotRuns.h"

#include <algorithm>

#include "world/HackRules.h"
#include "world/Room.h"

namespace {

// Path costs: a room with a robot that may knock the player out is worth a detour.
constexpr int kFightCost = 3;
constexpr int kLosingFightCost = 25;

// The kind is not compared, because Make only compares robots of one kind.
bool Alike(const Enemy& one, const Enemy& other) {
    return one.health == other.health && one.attack == other.attack &&
           one.hostile == other.hostile && one.hacked == other.hacked;
}

}  // namespace

bool RobotRuns::HasUnbeatable(int room, const Arsenal& arsenal) {
    return std::ranges::any_of(
        Of(room), [&](const Run& run) { return run.robot->hostile && !arsenal.Beats(*run.robot); });
}

int RobotRuns::FightCost(int room, const FightGear& gear, int painKillers) {
    int cost = 0;
    for (const Run& run : Of(room)) {
        if (!run.robot->hostile) {
            continue;
        }
        const Enemy& robot = *run.robot;
        bool easy = rules::HackDestroys(robot, gear.hackDex) ||
                    WinsNow(gear.health, painKillers, robot, gear.damage);
        // Two easy robots and one hard one cost 3 * 2 + 25 = 31.
        cost += (easy ? kFightCost : kLosingFightCost) * run.count;
    }
    return cost;
}

void RobotRuns::Make(int room) {
    std::vector<Run>& list = runs[room];
    list.clear();
    for (const auto& [kind, robots] : graph.RoomAt(room).enemies.ByKind()) {
        for (std::size_t at = 0; at < robots.size(); ++at) {
            // Only neighbours join: healths 5, 5, 3, 5, otherwise alike, give three runs. The
            // first robot of a kind always starts a run, so back() never meets an empty list.
            if (at > 0 && Alike(robots[at], *list.back().robot)) {
                ++list.back().count;
            } else {
                list.push_back({&robots[at], 1});
            }
        }
    }
    made[room] = 1;
}
