// The map's legend: a sample of each mark and each kind of line, and what it means.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/quill-level/MapDrawing.h"

namespace {

constexpr int kEntryHeight = 64;
constexpr int kSampleGap = 170;   // between the two rooms of a sample line
constexpr int kTextColumn = 240;  // from the legend's left edge, past every sample

struct Legend {
    int left = 0;  // in points
    int top = 0;
    int entry = 0;
    std::ostream& out;

    std::string Id(const std::string& what) const {
        return Dot("legend:" + std::to_string(entry) + what);
    }

    std::string Pos(int x, int y) const {
        return "pos=\"" + std::to_string(x) + "," + std::to_string(y) + "!\"";
    }

    int Y() const { return top - entry * kEntryHeight; }

    // The meaning, its lines left-aligned from x: Graphviz aligns them to the
    // left edge of a node as wide as the estimate.
    void Text(int x, const std::vector<std::string>& lines) {
        int width = LabelWidth(lines);
        // "\l" ends a line aligned left.
        std::string label = "\"";
        for (const std::string& line : lines) {
            std::string quoted = Dot(line);
            label += quoted.substr(1, quoted.size() - 2) + "\\l";
        }
        out << "    " << Id("text") << " [label=" << label << "\""
            << ", shape=plaintext, fontsize=11, width=" << width / 72.0 << ", "
            << Pos(x + width / 2, Y()) << "];\n";
        ++entry;
    }

    void Room(const RoomMark& mark, const std::vector<std::string>& lines,
              const std::vector<std::string>& meaning) {
        std::string label;
        for (const std::string& line : lines) {
            label += (label.empty() ? "" : "\n") + line;
        }
        int width = LabelWidth(lines);
        out << "    " << Id("room") << " [label=" << Dot(label) << ", "
            << Pos(left + width / 2, Y()) << ", style=" << Dot(mark.style);
        if (*mark.attributes != '\0') {
            out << ", " << mark.attributes;
        }
        out << "];\n";
        Text(left + kTextColumn, meaning);
    }

    // A sample line from A to B. The words of a line between decks are
    // placed as the map places them, beside the box.
    void Line(const std::string& tail, const std::string& head, bool betweenDecks,
              const std::vector<std::string>& meaning) {
        int width = LabelWidth({"A"});
        int a = left + width / 2;
        int b = a + kSampleGap;
        out << "    " << Id("A") << " [label=\"A\", " << Pos(a, Y()) << "];\n";
        out << "    " << Id("B") << " [label=\"B\", " << Pos(b, Y()) << "];\n";
        out << "    " << Id("A") << " -> " << Id("B") << " [";
        if (!head.empty()) {
            out << "dir=none, ";
        }
        if (!betweenDecks) {
            if (!head.empty()) {
                out << "headlabel=" << Dot(head) << ", ";
            }
            out << "taillabel=" << Dot(tail) << "];\n";
            Text(left + kTextColumn, meaning);
            return;
        }
        RoomBox box = BoxOf({"A"});
        MapPoint tailWord = WordOf(box, tail, 0);
        MapPoint headWord = WordOf(box, head, 0);
        out << kDeckWayAttributes << "];\n";
        Word("tail", tail, a, tailWord);
        Word("head", head, b, headWord);
        Text(left + kTextColumn, meaning);
    }

    void Word(const std::string& end, const std::string& word, int x, const MapPoint& placed) {
        out << "    " << Id(end) << " [label=" << Dot(word)
            << ", shape=plaintext, fontsize=" << kWordFontSize
            << ", width=0, height=0, fixedsize=shape, "
            << Pos(static_cast<int>(std::lround(x + placed.x)),
                   static_cast<int>(std::lround(Y() + placed.y)))
            << ", fontcolor=\"" << kDeckWordColour << "\"];\n";
    }
};

}  // namespace

void PrintMapLegend(const MapScale& scale, int east, const std::string& wakeRoom,
                    std::ostream& out) {
    // Just past the easternmost rooms and the words beside them.
    Legend legend{east * scale.column + std::max(scale.column / 2 + 40, scale.reach + 20), 0, 0,
                  out};
    out << "    " << Dot("legend:") << " [label=\"Legend\", shape=plaintext, fontsize=16, "
        << legend.Pos(legend.left + 30, legend.top + kEntryHeight) << "];\n";
    legend.Room(kStartMark, {"A room", kStartMark.line}, {"where the game begins"});
    if (!wakeRoom.empty()) {
        legend.Room(kWakeUpMark, {wakeRoom, kWakeUpMark.line},
                    {"where you wake after a knock-out once you have been in the " + wakeRoom + ";",
                     "until then, in the start room"});
    }
    legend.Room(kLockedMark, {"A room", std::string(kLockedMark.line) + "NAME"},
                {"opens only to a player who carries the key card NAME"});
    legend.Room(kMissingMark, {"Name", kMissingMark.line},
                {"a way leads to a room the level does not have"});
    legend.Line("East", "West", false,
                {"the word at each end of a line is the way to go from the room at that end:",
                 "from A, go East to B; from B, go West to A"});
    legend.Line("East", "", false, {"an arrow: a way with no way back (from A, go East to B)"});
    legend.Line("Up", "Down", true,
                {"Up and Down lead from deck to deck; the decks are drawn",
                 "one below the other, the highest on top"});
}
