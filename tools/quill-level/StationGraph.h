#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class Room;
class World;

// The rooms of the loaded World and the ways between them, indexed once so
// that a search costs the number of rooms and ways: looking each way's room
// up by name again made the tools quadratic on large stations. A room's
// number is its place in the World's order of names, so the smallest number
// is the first room by name. A start room that a later room of the same name
// replaced in the World comes last. Ways never change during a game; what lies or
// stands in a room is read as it is when the graph is made.
class StationGraph {
public:
    struct Way {
        const std::string_view* direction;
        int to;
    };

    explicit StationGraph(const World& world);

    int Size() const { return static_cast<int>(rooms.size()); }
    Room& RoomAt(int index) const { return *rooms[index]; }
    // The room's number; -1 when it is no room of the World.
    int IndexOf(const Room* room) const;
    // The ways that lead to a room of the World, in the room's order of directions.
    std::span<const Way> WaysFrom(int room) const;
    bool HasWay(int from, int to) const;

    // Walks the ways from the start room, depth first. enters(from, way) says
    // whether the walk goes on into the way's room, and marks that room so
    // that it answers no the next time: each room is entered once.
    template <typename Enters>
    void Walk(int start, const Enters& enters) const {
        std::vector<int> stack = {start};
        while (!stack.empty()) {
            int room = stack.back();
            stack.pop_back();
            for (const Way& way : WaysFrom(room)) {
                if (enters(room, way)) {
                    stack.push_back(way.to);
                }
            }
        }
    }

    // The rooms reached from the start, itself included, along the ways that
    // passes(from, way) lets through; 1 for each room reached.
    template <typename Passes>
    std::vector<char> Reached(int start, const Passes& passes) const {
        std::vector<char> reached(rooms.size(), 0);
        reached[start] = 1;
        Walk(start, [&](int from, const Way& way) {
            if (reached[way.to] != 0 || !passes(from, way)) {
                return false;
            }
            reached[way.to] = 1;
            return true;
        });
        return reached;
    }

    // The rooms where a character stands, a console stands or an item lies,
    // in order of their names.
    const std::vector<int>& RoomsWithCharacter(const std::string& name) const;
    const std::vector<int>& RoomsWithConsole(const std::string& name) const;
    const std::vector<int>& RoomsWithItem(const std::string& name) const;

private:
    std::vector<Room*> rooms;
    std::unordered_map<const Room*, int> indexes;
    // The ways of room i are ways[firstWay[i], firstWay[i + 1]).
    std::vector<Way> ways;
    std::vector<std::size_t> firstWay;
    // The rooms each room's ways lead to, sorted, in the same ranges as
    // ways: a room of many ways answers HasWay without a walk over them all.
    std::vector<int> sortedTargets;
    std::map<std::string, std::vector<int>> characters;
    std::map<std::string, std::vector<int>> consoles;
    std::map<std::string, std::vector<int>> items;

    void SortTargets();
    // The room's ways to rooms of the named ones, and its things by name.
    void AddContents(int index, const std::unordered_map<std::string_view, int>& named);
    static const std::vector<int>& Lookup(const std::map<std::string, std::vector<int>>& index,
                                          const std::string& name);
};
