#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "world/Enemy.h"

// The robots of a room, in the order a walk over them meets them: by kind
// name (byte-wise), and robots of one kind in the order they were added, so
// that the first of a kind is the earliest.
//
// The robots themselves are kept in one array per kind, not one allocation
// each: a station may hold a thousand robots in every room.
class RoomRobots {
public:
    using ByKindMap = std::map<std::string, std::vector<Enemy>>;

    // Every kind present, each with its robots; a kind whose last robot is
    // gone is no longer there.
    const ByKindMap& ByKind() const { return kinds; }

    bool Empty() const { return kinds.empty(); }
    std::size_t Count() const;
    std::size_t Count(const std::string& kind) const;
    bool Contains(const std::string& kind) const { return kinds.contains(kind); }

    // The earliest robot of the kind, or nothing.
    Enemy* First(const std::string& kind);
    const Enemy* First(const std::string& kind) const;
    void RemoveFirst(const std::string& kind);
    // Adds copies of the robot after those of its kind already there.
    void Add(const Enemy& robot, std::size_t copies = 1);
    void Clear() { kinds.clear(); }

    // The first robot in the walk's order for which test holds, or nothing.
    template <typename Test>
    const Enemy* FindFirst(Test test) const {
        for (const auto& [kind, robots] : kinds) {
            for (const Enemy& robot : robots) {
                if (test(robot)) {
                    return &robot;
                }
            }
        }
        return nullptr;
    }

    // The robot that attacks the player on entering: the first hostile one.
    const Enemy* FirstHostile() const {
        return FindFirst([](const Enemy& robot) { return robot.hostile; });
    }

    template <typename Visit>
    void ForEach(Visit visit) {
        for (auto& [kind, robots] : kinds) {
            for (Enemy& robot : robots) {
                visit(robot);
            }
        }
    }
    template <typename Visit>
    void ForEach(Visit visit) const {
        for (const auto& [kind, robots] : kinds) {
            for (const Enemy& robot : robots) {
                visit(robot);
            }
        }
    }

private:
    ByKindMap kinds;
};
