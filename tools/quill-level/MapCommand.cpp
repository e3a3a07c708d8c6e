// quill-level map FILE [--full]
#include <tinyxml2.h>

#include <deque>
#include <map>
#include <set>

#include "tools/quill-level/LoadedLevel.h"
#include "tools/quill-level/QuillLevel.h"
#include "world/Player.h"
#include "world/Room.h"
#include "world/Vocabulary.h"
#include "world/World.h"

namespace {

// A quoted Graphviz string; "\n" inside it starts a new line of a label.
std::string Dot(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (c == '\n') {
            quoted += "\\n";
        } else if (c != '\r') {
            quoted += c;
        }
    }
    return quoted + "\"";
}

template <typename Map>
std::string Names(const Map& map) {
    std::string names;
    for (const auto& [name, value] : map) {
        names += (names.empty() ? "" : ", ") + name;
    }
    return names;
}

std::string Robots(const Room& room) {
    std::string robots;
    for (const auto& [kind, ofKind] : room.enemies.ByKind()) {
        std::size_t count = ofKind.size();
        robots += (robots.empty() ? "" : ", ") +
                  (count > 1 ? std::to_string(count) + " " : std::string()) + kind;
    }
    return robots;
}

void PrintRoom(const Room& room, bool full, std::ostream& out) {
    const Player& player = Player::GetInstance();
    std::vector<std::string> lines = {room.name};
    std::vector<std::string> attributes;
    if (&room == player.startRoom) {
        lines.push_back("start");
        attributes.push_back("peripheries=2");
    }
    if (room.name == quest::kMedBay) {
        lines.push_back("wake-up room after a knock-out");
        attributes.push_back("style=rounded");
    }
    if (room.locked) {
        lines.push_back("locked, key card: " + room.keycard);
        attributes.push_back("style=dashed");
    }
    if (full) {
        auto add = [&](const char* what, const std::string& names) {
            if (!names.empty()) {
                lines.push_back(std::string(what) + ": " + names);
            }
        };
        add("items", Names(room.pickables));
        add("consoles", Names(room.specials));
        add("characters", Names(room.friendlies));
        add("robots", Robots(room));
    }
    std::string label;
    for (const std::string& line : lines) {
        label += (label.empty() ? "" : "\n") + line;
    }
    out << "    " << Dot(room.name) << " [label=" << Dot(label);
    for (const std::string& attribute : attributes) {
        out << ", " << attribute;
    }
    out << "];\n";
}

struct Way {
    const Room* from;
    std::string direction;
    std::string to;
};

// How many ways each room lies from the start room, locks left aside.
std::map<const Room*, int> StepsFromStart(const World& world) {
    std::map<const Room*, int> steps = {{Player::GetInstance().startRoom, 0}};
    std::deque<const Room*> queue = {Player::GetInstance().startRoom};
    while (!queue.empty()) {
        const Room* room = queue.front();
        queue.pop_front();
        for (const auto& [direction, target] : room->waypoints) {
            const Room* next = world.FindRoom(target);
            if (next != nullptr && steps.emplace(next, steps[room] + 1).second) {
                queue.push_back(next);
            }
        }
    }
    return steps;
}

// One edge per way; a way and a way back between the same two rooms make one
// two-headed edge, each direction written at the end of the room it leaves,
// and pointing away from the start room so that the map unfolds from there.
void PrintWays(const World& world, std::ostream& out) {
    std::vector<Way> ways;
    for (const auto& [name, room] : world.rooms) {
        for (const auto& [direction, target] : room->waypoints) {
            if (target != "null" || world.FindRoom(target) != nullptr) {
                ways.push_back({room, direction, target});
            }
        }
    }
    std::map<const Room*, int> steps = StepsFromStart(world);
    auto fartherThan = [&](const Room* one, const Room* other) {
        int far = static_cast<int>(world.rooms.size());
        return (steps.contains(one) ? steps[one] : far) >
               (steps.contains(other) ? steps[other] : far);
    };
    std::vector<bool> drawn(ways.size(), false);
    std::set<std::string> missingRooms;
    for (std::size_t i = 0; i < ways.size(); ++i) {
        if (drawn[i]) {
            continue;
        }
        drawn[i] = true;
        const Way* way = &ways[i];
        const Room* to = world.FindRoom(way->to);
        if (to == nullptr) {
            missingRooms.insert(way->to);
        }
        const Way* back = nullptr;
        for (std::size_t j = i + 1; j < ways.size() && to != nullptr && to != way->from; ++j) {
            if (!drawn[j] && ways[j].from == to && world.FindRoom(ways[j].to) == way->from) {
                drawn[j] = true;
                back = &ways[j];
                break;
            }
        }
        if (back == nullptr) {
            out << "    " << Dot(way->from->name) << " -> " << Dot(way->to)
                << " [label=" << Dot(way->direction) << "];\n";
            continue;
        }
        if (fartherThan(way->from, back->from)) {
            std::swap(way, back);
        }
        out << "    " << Dot(way->from->name) << " -> " << Dot(back->from->name)
            << " [dir=both, taillabel=" << Dot(way->direction)
            << ", headlabel=" << Dot(back->direction) << "];\n";
    }
    for (const std::string& name : missingRooms) {
        out << "    " << Dot(name) << " [label=" << Dot(name + "\nno such room")
            << ", style=dotted];\n";
    }
}

}  // namespace

int RunMap(const std::string& path, bool full, std::ostream& out, std::ostream& err) {
    tinyxml2::XMLDocument document;
    if (std::vector<LevelProblem> errors = ReadAndCheckLevel(path, document); !errors.empty()) {
        PrintErrors(path, errors, err);
        return 1;
    }
    LoadedWorld loaded(document);
    const World& world = World::GetInstance();
    out << "digraph station {\n";
    out << "    node [shape=box];\n";
    for (const auto& [name, room] : world.rooms) {
        PrintRoom(*room, full, out);
    }
    PrintWays(world, out);
    out << "}\n";
    return 0;
}
