#pragma once

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

// What quill-level map writes for Graphviz, shared by the rooms and the legend.

// A quoted Graphviz string; "\n" inside it starts a new line of a label.
inline std::string Dot(const std::string& text) {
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

// How the map marks a room: its style and other attributes. The legend shows
// each mark on a sample room, so that both always look alike.
struct RoomMark {
    const char* line;  // the line it adds under the room's name
    const char* style;
    const char* attributes;
};
inline constexpr RoomMark kStartMark{"start", "filled", "peripheries=2, fillcolor=\"#d8f0d8\""};
inline constexpr RoomMark kWakeUpMark{"wake-up room", "rounded,filled", "fillcolor=\"#d8e8f8\""};
inline constexpr RoomMark kLockedMark{"locked, key card: ", "dashed", ""};
inline constexpr RoomMark kMissingMark{"no such room", "dotted", ""};
// Up and Down, the ways between decks. Their words go on the other side of
// the line from the others', which would meet them where a line North or
// South leaves the same room.
inline constexpr const char* kDeckWayAttributes =
    "style=dashed, color=\"#3060b0\", fontcolor=\"#3060b0\", labelangle=30";

// The grid of the layout in points, wide and high enough for the largest
// room's label and the directions written between two rooms.
struct MapScale {
    int column = 0;
    int row = 0;

    static MapScale Fitting(const std::vector<std::vector<std::string>>& labels);

    // Graphviz's pinned position of a cell, for neato -n.
    std::string Pos(double x, double y) const {
        return "pos=\"" + std::to_string(static_cast<long long>(x * column)) + "," +
               std::to_string(static_cast<long long>(y * row)) + "!\"";
    }
};

// A label's size in points, estimated from its longest line and its lines at
// the map's font size; Graphviz measures the real one.
inline int LabelWidth(const std::vector<std::string>& lines) {
    std::size_t longest = 0;
    for (const std::string& line : lines) {
        longest = std::max(longest, line.size());
    }
    return static_cast<int>(longest) * 7 + 20;
}
inline int LabelHeight(const std::vector<std::string>& lines) {
    return static_cast<int>(lines.size()) * 15 + 14;
}

inline MapScale MapScale::Fitting(const std::vector<std::vector<std::string>>& labels) {
    int width = 120;
    int height = 40;
    for (const std::vector<std::string>& lines : labels) {
        width = std::max(width, LabelWidth(lines));
        height = std::max(height, LabelHeight(lines));
    }
    return {width + 110, height + 70};
}

// The legend, to the right of the decks: columns x from the layout's east
// edge in cells, its top at the top title.
void PrintMapLegend(const MapScale& scale, int east, std::ostream& out);
