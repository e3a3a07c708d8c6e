/*
 * Keeps a room's robots grouped by kind, in the order they were added. Add opens no group for zero
 * robots and RemoveFirst drops a group it empties, so First can take the front of any group it
 * finds.
 */
#include "world/RoomRobots.h"

std::size_t RoomRobots::Count() const {
    std::size_t count = 0;
    for (const auto& [kind, robots] : kinds) {
        count += robots.size();
    }
    return count;
}

std::size_t RoomRobots::Count(const std::string& kind) const {
    auto found = kinds.find(kind);
    return found == kinds.end() ? 0 : found->second.size();
}

// The pointer leads into the kind's vector: adding or removing robots of that kind can invalidate
// it.
Enemy* RoomRobots::First(const std::string& kind) {
    auto found = kinds.find(kind);
    return found == kinds.end() ? nullptr : &found->second.front();
}

const Enemy* RoomRobots::First(const std::string& kind) const {
    auto found = kinds.find(kind);
    return found == kinds.end() ? nullptr : &found->second.front();
}

void RoomRobots::RemoveFirst(const std::string& kind) {
    auto found = kinds.find(kind);
    if (found == kinds.end()) {
        return;
    }
    std::vector<Enemy>& robots = found->second;
    robots.erase(robots.begin());
    // Of two robots, the first call leaves one; the second empties the group and drops the kind.
    if (robots.empty()) {
        kinds.erase(found);
    }
}

void RoomRobots::Add(const Enemy& robot, std::size_t copies) {
    // Must come before the lookup below, which would enter an empty group for a new kind.
    if (copies == 0) {
        return;
    }
    std::vector<Enemy>& robots = kinds[robot.GetName()];
    // Exactly what is asked for: growing by doubling would leave a large
    // station's rooms with room for robots that never come.
    robots.reserve(robots.size() + copies);
    robots.insert(robots.end(), copies, robot);
}
