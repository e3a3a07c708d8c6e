// quill-level map FILE [--full]
#include <tinyxml2.h>

#include <cstdint>
#include <deque>
#include <unordered_map>

#include "tools/quill-level/LoadedLevel.h"
#include "tools/quill-level/MapDrawing.h"
#include "tools/quill-level/MapLayout.h"
#include "tools/quill-level/QuillLevel.h"
#include "world/Player.h"
#include "world/Room.h"
#include "world/Vocabulary.h"
#include "world/World.h"

namespace {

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

// The places of the map: the rooms in name order, then the rooms that ways
// lead to but the level does not have.
struct Station {
    MapGraph graph;
    std::vector<std::string> names;
    std::vector<const Room*> rooms;  // none for a room the level lacks
};

Station StationOf(const World& world) {
    Station station;
    std::unordered_map<std::string, int> placeOf;
    auto place = [&](const std::string& name, const Room* room) {
        auto [found, added] = placeOf.emplace(name, static_cast<int>(station.names.size()));
        if (added) {
            station.names.push_back(name);
            station.rooms.push_back(room);
        }
        return found->second;
    };
    for (const auto& [name, room] : world.rooms) {
        place(name, room);
    }
    for (const auto& [name, room] : world.rooms) {
        for (const auto& [direction, target] : room->waypoints) {
            // "null" is a way to nowhere, unless a room bears that name.
            if (target != "null" || placeOf.contains(target)) {
                station.graph.ways.push_back({placeOf[name], place(target, nullptr), direction});
            }
        }
    }
    station.graph.places = static_cast<int>(station.names.size());
    station.graph.start = placeOf[Player::GetInstance().startRoom->name];
    return station;
}

struct Node {
    std::vector<std::string> lines;
    std::vector<const RoomMark*> marks;
};

Node NodeOf(const std::string& name, const Room* room, bool full) {
    Node node{{name}, {}};
    auto mark = [&](const RoomMark& mark, const std::string& line) {
        node.lines.push_back(line);
        node.marks.push_back(&mark);
    };
    if (room == nullptr) {
        mark(kMissingMark, kMissingMark.line);
        return node;
    }
    if (room == Player::GetInstance().startRoom) {
        mark(kStartMark, kStartMark.line);
    }
    if (room->name == quest::kMedBay) {
        mark(kWakeUpMark, kWakeUpMark.line);
    }
    if (room->locked) {
        mark(kLockedMark, kLockedMark.line + room->keycard);
    }
    if (full) {
        auto add = [&](const char* what, const std::string& names) {
            if (!names.empty()) {
                node.lines.push_back(std::string(what) + ": " + names);
            }
        };
        add("items", Names(room->pickables));
        add("consoles", Names(room->specials));
        add("characters", Names(room->friendlies));
        add("robots", Robots(*room));
    }
    return node;
}

std::string PlaceId(const std::string& name) {
    return Dot("room:" + name);
}

void PrintNode(const std::string& name, const Node& node, const std::string& pos,
               std::ostream& out) {
    std::string label;
    for (const std::string& line : node.lines) {
        label += (label.empty() ? "" : "\n") + line;
    }
    out << "    " << PlaceId(name) << " [label=" << Dot(label) << ", " << pos;
    std::string style;
    for (const RoomMark* mark : node.marks) {
        style += (style.empty() ? "" : ",") + std::string(mark->style);
    }
    if (!style.empty()) {
        out << ", style=" << Dot(style);
    }
    for (const RoomMark* mark : node.marks) {
        if (*mark->attributes != '\0') {
            out << ", " << mark->attributes;
        }
    }
    out << "];\n";
}

// A line of the map: a way, and its way back when there is one.
struct Line {
    int tail = 0;
    int head = 0;
    const std::string* tailDirection = nullptr;
    const std::string* headDirection = nullptr;  // none for a way with no way back
};

// Pairs each way with the first way back not yet taken, in the order of the ways.
std::vector<Line> LinesOf(const MapGraph& graph) {
    auto key = [](int from, int to) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(from)) << 32) |
               static_cast<std::uint32_t>(to);
    };
    std::vector<Line> lines;
    std::unordered_map<std::uint64_t, std::deque<std::size_t>> waitingForWayBack;
    for (const MapGraph::Way& way : graph.ways) {
        auto back = waitingForWayBack.find(key(way.to, way.from));
        if (way.from != way.to && back != waitingForWayBack.end() && !back->second.empty()) {
            lines[back->second.front()].headDirection = &way.direction;
            back->second.pop_front();
            continue;
        }
        waitingForWayBack[key(way.from, way.to)].push_back(lines.size());
        lines.push_back({way.from, way.to, &way.direction, nullptr});
    }
    return lines;
}

void PrintLine(const Station& station, const Line& line, std::ostream& out) {
    const std::string& tail = *line.tailDirection;
    bool betweenDecks = DeckRise(tail) != 0;
    out << "    " << PlaceId(station.names[line.tail]) << " -> "
        << PlaceId(station.names[line.head]) << " [";
    if (line.headDirection != nullptr) {
        out << "dir=none, headlabel=" << Dot(*line.headDirection) << ", ";
        betweenDecks = betweenDecks || DeckRise(*line.headDirection) != 0;
    }
    out << "taillabel=" << Dot(tail);
    if (betweenDecks) {
        out << ", " << kDeckWayAttributes;
    }
    out << "];\n";
}

void PrintMap(const Station& station, bool full, std::ostream& out) {
    std::vector<Node> nodes;
    std::vector<std::vector<std::string>> labels;
    for (int place = 0; place < station.graph.places; ++place) {
        nodes.push_back(NodeOf(station.names[place], station.rooms[place], full));
        labels.push_back(nodes.back().lines);
    }
    MapScale scale = MapScale::Fitting(labels);
    MapLayout layout = LayOutMap(station.graph);
    out << "digraph station {\n"
           "    graph [splines=true, fontname=\"Helvetica\"];\n"
           "    node [shape=box, fontname=\"Helvetica\", fontsize=12];\n"
           "    edge [fontname=\"Helvetica\", labelfontsize=10, labeldistance=1.6];\n";
    PrintMapLegend(scale, layout.east, out);
    for (const MapLayout::Deck& deck : layout.decks) {
        out << "    " << Dot("deck:" + std::to_string(deck.number))
            << " [label=" << Dot("Deck " + std::to_string(deck.number))
            << ", shape=plaintext, fontsize=16, " << scale.Pos(deck.title.x, deck.title.y)
            << "];\n";
    }
    for (int place = 0; place < station.graph.places; ++place) {
        const MapLayout::Cell& cell = layout.cells[place];
        PrintNode(station.names[place], nodes[place], scale.Pos(cell.x, cell.y), out);
    }
    for (const Line& line : LinesOf(station.graph)) {
        PrintLine(station, line, out);
    }
    out << "}\n";
}

}  // namespace

int RunMap(const std::string& path, bool full, std::ostream& out, std::ostream& err) {
    tinyxml2::XMLDocument document;
    if (std::vector<LevelProblem> errors = ReadAndCheckLevel(path, document); !errors.empty()) {
        PrintErrors(path, errors, err);
        return 1;
    }
    LoadedWorld loaded(document);
    PrintMap(StationOf(World::GetInstance()), full, out);
    return 0;
}
