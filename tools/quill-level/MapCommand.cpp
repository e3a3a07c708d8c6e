// quill-level map FILE [--full]
#include <tinyxml2.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <unordered_map>

#include "tools/quill-level/LoadedLevel.h"
#include "tools/quill-level/MapDrawing.h"
#include "tools/quill-level/QuillLevel.h"
#include "world/Directions.h"
#include "world/FightRules.h"
#include "world/LevelFormat.h"
#include "world/MapLayout.h"
#include "world/Player.h"
#include "world/Quest.h"
#include "world/Room.h"
#include "world/StationMap.h"
#include "world/World.h"

namespace {

// Joins the keys in the map's own order, "A" and "B" giving "A, B". An empty map gives an empty
// string, which NodeOf takes as a sign to leave the line out.
template <typename Map>
std::string Names(const Map& map) {
    std::string names;
    for (const auto& [name, value] : map) {
        names += (names.empty() ? "" : ", ") + name;
    }
    return names;
}

// Writes a count before a kind when there is more than one of it: three of kind "X" and one of
// kind "Y" give "3 X, Y".
std::string Robots(const Room& room) {
    std::string robots;
    for (const auto& [kind, ofKind] : room.enemies.ByKind()) {
        std::size_t count = ofKind.size();
        robots += (robots.empty() ? "" : ", ") +
                  (count > 1 ? std::to_string(count) + " " : std::string()) + kind;
    }
    return robots;
}

// What a room's box shows: the lines of its label, the name first, and the marks that decide its
// look.
struct Node {
    std::vector<std::string> lines;
    std::vector<const RoomMark*> marks;
};

Node NodeOf(const std::string& name, const Room* room, bool full) {
    Node node{{name}, {}};
    // Keeps the address of the mark, so what is passed must outlive the node, as the constants of
    // MapDrawing.h do.
    auto mark = [&](const RoomMark& roomMark, const std::string& line) {
        node.lines.push_back(line);
        node.marks.push_back(&roomMark);
    };
    // A place can have a name and no room. It gets the missing mark alone, and the return keeps
    // null from being dereferenced below.
    if (room == nullptr) {
        mark(kMissingMark, kMissingMark.line);
        return node;
    }
    // Compared by address, which works while the LoadedWorld that holds both the Player and the
    // rooms is alive. The marks from here on do not exclude one another: a locked start room gets
    // both lines.
    if (room == Player::GetInstance().startRoom) {
        mark(kStartMark, kStartMark.line);
    }
    if (rules::BecomesWakeRoom(*room)) {
        mark(kWakeUpMark, kWakeUpMark.line);
    }
    if (room->locked) {
        mark(kLockedMark, kLockedMark.line + std::string(room->keycard));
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

// The prefix keeps rooms apart from the other nodes of the graph: a room called "way:0" becomes
// "room:way:0" and does not merge with the first word that PrintWord places.
std::string PlaceId(const std::string& name) {
    return Dot("room:" + name);
}

// Writes one room as a pinned node. `pos` is the finished attribute from MapScale::Pos, not bare
// numbers. The label is joined with real newlines, which Dot turns into Graphviz's escapes.
void PrintNode(const std::string& name, const Node& node, const std::string& pos,
               std::ostream& out) {
    std::string label;
    for (const std::string& line : node.lines) {
        label += (label.empty() ? "" : "\n") + line;
    }
    out << "    " << PlaceId(name) << " [label=" << Dot(label) << ", " << pos;
    // Graphviz keeps one value for an attribute given twice, so the styles are gathered into one:
    // start and locked give "filled,dashed".
    std::string style;
    for (const RoomMark* mark : node.marks) {
        // Appended piece by piece: g++ 12 at -O3 warns falsely (-Wrestrict)
        // of "," + std::string(...).
        style += style.empty() ? "" : ",";
        style += mark->style;
    }
    if (!style.empty()) {
        out << ", style=" << Dot(style);
    }
    // Order matters where marks set the same attribute. For a room that is both start and wake-up
    // room, the later fillcolor, the wake-up one, stands, while the second frame of the start mark
    // remains.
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
    // Both point into the ways of the graph given to LinesOf, which has to outlive the lines.
    const std::string* tailDirection = nullptr;
    const std::string* headDirection = nullptr;  // none for a way with no way back
};

// Pairs each way with the first way back not yet taken, in the order of the ways.
std::vector<Line> LinesOf(const MapGraph& graph) {
    // Packs two places into one key, `from` in the high half: 1 to 2 gives 0x100000002. The casts
    // to 32 bits keep a sign extension of `to` out of the high half.
    auto key = [](int from, int to) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(from)) << 32) |
               static_cast<std::uint32_t>(to);
    };
    std::vector<Line> lines;
    // For each pair of ends, the lines still without a way back, oldest first. They are held as
    // indices because `lines` may move its elements as it grows.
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

// PrintMap uses this test to size the rows and PrintWord to count the stacked words. The two must
// agree, or a stack could outgrow its gap.
bool IsOneOfTheSix(const std::string& direction) {
    return FindDirection(direction) != nullptr;
}

// Whether the direction steps dx, dy on the compass.
bool Steps(const std::string& direction, int dx, int dy) {
    const Direction* known = FindDirection(direction);
    return known != nullptr && known->OnCompass() && known->dx == dx && known->dy == dy;
}

bool ChangesDeck(const std::string& direction) {
    const Direction* known = FindDirection(direction);
    return known != nullptr && known->deckChange != 0;
}

// Whether a line runs straight to the neighbouring cell the way its words
// say. Graphviz then draws it from centre to centre and puts each word where
// WordOf does, so it may place the words itself.
bool Straight(const Line& line, const MapLayout& layout) {
    const MapLayout::Cell& from = layout.cells[line.tail];
    const MapLayout::Cell& to = layout.cells[line.head];
    int dx = to.x - from.x;
    int dy = to.y - from.y;
    // The sum is 1 for the four direct neighbours alone, not for diagonals or longer lines. A way
    // East to the next cell has dx 1 and dy 0, and its way back must then step -1, 0.
    if (line.tail == line.head || std::abs(dx) + std::abs(dy) != 1 ||
        !Steps(*line.tailDirection, dx, dy)) {
        return false;
    }
    return line.headDirection == nullptr || Steps(*line.headDirection, -dx, -dy);
}

// Draws the lines and places the words of the ways.
class WayPrinter {
public:
    // Keeps references to the station, the layout, the scale and the stream, which must outlive
    // the printer, but takes just the box sizes from the nodes. These are looked up by place, so
    // `nodes` needs one entry for each place, in order.
    WayPrinter(const Station& stationGiven, const MapLayout& layoutGiven,
               const MapScale& scaleGiven, const std::vector<Node>& nodes, std::ostream& outGiven)
        : station(stationGiven),
          layout(layoutGiven),
          scale(scaleGiven),
          out(outGiven),
          others(stationGiven.graph.places, 0) {
        for (const Node& node : nodes) {
            boxes.push_back(BoxOf(node.lines));
        }
    }

    void Print(const Line& line) {
        const std::string& tail = *line.tailDirection;
        // One direction that changes deck is enough to give the line and both its words the deck
        // look.
        bool betweenDecks =
            ChangesDeck(tail) || (line.headDirection && ChangesDeck(*line.headDirection));
        out << "    " << PlaceId(station.names[line.tail]) << " -> "
            << PlaceId(station.names[line.head]) << " [";
        if (Straight(line, layout)) {
            // A line with a way back loses its arrowhead, so an arrow on the map means a way with
            // no way back.
            if (line.headDirection != nullptr) {
                out << "dir=none, headlabel=" << Dot(*line.headDirection) << ", ";
            }
            out << "taillabel=" << Dot(tail) << "];\n";
            return;
        }
        // The comma is written just when the deck attributes follow. With neither, the list is an
        // empty "[]", which Graphviz accepts.
        if (line.headDirection != nullptr) {
            out << "dir=none" << (betweenDecks ? ", " : "");
        }
        out << (betweenDecks ? kDeckWayAttributes : "") << "];\n";
        PrintWord(line.tail, tail, betweenDecks);
        if (line.headDirection != nullptr) {
            PrintWord(line.head, *line.headDirection, betweenDecks);
        }
    }

private:
    const Station& station;
    const MapLayout& layout;
    const MapScale& scale;
    std::ostream& out;
    std::vector<RoomBox> boxes;
    std::vector<int> others;  // the words of other directions placed at each room
    int words = 0;

    // A word of its own, pinned beside its room: a node whose shape takes no
    // room, so that the lines are not routed around it.
    void PrintWord(int place, const std::string& direction, bool deck) {
        // The count is read before it is raised: the first other word at a room gets 0, the next 1
        // and so lies one kWordLine lower. The six directions have places of their own and leave
        // the count alone.
        MapPoint word = WordOf(boxes[place], direction, others[place]);
        others[place] += IsOneOfTheSix(direction) ? 0 : 1;
        const MapLayout::Cell& cell = layout.cells[place];
        // The cell in points, as MapScale::Pos reckons it for the room, plus the word's offset:
        // column 230, cell 2 and offset 50.4 give 510.
        long long x = std::llround(cell.x * static_cast<double>(scale.column) + word.x);
        long long y = std::llround(cell.y * static_cast<double>(scale.row) + word.y);
        out << "    " << Dot("way:" + std::to_string(words++)) << " [label=" << Dot(direction)
            << ", shape=plaintext, fontsize=" << kWordFontSize
            << ", width=0, height=0, fixedsize=shape, pos=\"" << x << "," << y << "!\"";
        if (deck) {
            out << ", fontcolor=\"" << kDeckWordColour << "\"";
        }
        out << "];\n";
    }
};

// Leaves the brace of the graph open for PrintMap to close. The defaults must come before the
// nodes and edges they apply to, and the node font size must match the 12 that BoxOf measures
// with.
void PrintHeader(int rooms, std::ostream& out) {
    out << "digraph station {\n"
        << "    graph [splines=" << (RoutedWays(rooms) ? "true" : "false")
        << ", fontname=\"Helvetica\"];\n"
        << "    node [shape=box, fontname=\"Helvetica\", fontsize=12];\n"
        << "    edge [fontname=\"Helvetica\", labelfontsize=10, labeldistance=1.6];\n";
}

// Builds the nodes first and prints them later, because the scale depends on the largest label and
// the longest stack of words. Names, rooms, nodes and cells share the place's number as their
// index.
void PrintMap(const Station& station, bool full, std::ostream& out) {
    std::vector<Node> nodes;
    std::vector<std::vector<std::string>> labels;
    for (int place = 0; place < station.graph.places; ++place) {
        nodes.push_back(NodeOf(station.names[place], station.rooms[place], full));
        labels.push_back(nodes.back().lines);
    }
    std::vector<std::vector<std::string>> otherWords(station.graph.places);
    for (const MapGraph::Way& way : station.graph.ways) {
        // Just these words are stacked under a box and may need higher rows: five at one room are
        // two more than the gap holds and add 24 points to each row.
        if (!IsOneOfTheSix(way.direction)) {
            otherWords[way.from].push_back(way.direction);
        }
    }
    MapScale scale = MapScale::Fitting(labels, otherWords);
    MapLayout layout = LayOutMap(station.graph);
    PrintHeader(station.graph.places, out);
    PrintMapLegend(scale, layout.east, quest::TheStory().roles.wakeRoom, out);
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
    // One printer serves the whole map, since it carries the stack counts and word numbers from
    // line to line. A new one for each line would repeat ids and put words on top of one another.
    WayPrinter ways(station, layout, scale, nodes, out);
    for (const Line& line : LinesOf(station.graph)) {
        ways.Print(line);
    }
    out << "}\n";
}

}  // namespace

// Returns 1 with the problems on `err` and nothing on `out` when the level is not accepted,
// otherwise 0.
int RunMap(const std::string& path, bool full, std::ostream& out, std::ostream& err) {
    tinyxml2::XMLDocument document;
    if (std::vector<LevelProblem> errors = ReadAndCheckLevel(path, document); !errors.empty()) {
        PrintErrors(path, errors, err);
        return 1;
    }
    // Has to stay alive until PrintMap returns: the station is made from its World, and NodeOf
    // asks the Player for the start room.
    LoadedWorld loaded(document);
    PrintMap(StationOf(World::GetInstance()), full, out);
    return 0;
}
