#pragma once

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "game/VisibleText.h"
#include "world/Directions.h"
#include "world/TextBytes.h"

// What quill-level map writes for Graphviz, shared by the rooms and the legend.

// The text as a label can hold it: a control character shown as the game
// shows it at a terminal (ESC as ^[, U+009B as M-^[), and a byte that is no
// UTF-8 as "?". Either would make the SVG that Graphviz draws invalid.
inline std::string Drawable(std::string_view text) {
    std::string drawable;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = std::max<std::size_t>(Utf8Length(text.substr(at)), 1);
        std::string_view character = text.substr(at, length);
        if (Utf8Length(character) == 0) {
            drawable += '?';
        } else {
            drawable += VisibleText(character);
        }
        at += length;
    }
    return drawable;
}

// A quoted Graphviz string; "\n" inside it starts a new line of a label.
inline std::string Dot(const std::string& text) {
    std::string quoted = "\"";
    for (char c : Drawable(text)) {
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

// Whether Graphviz routes the lines around the rooms (splines=true) or draws
// them straight (splines=false). Routing takes neato about 5 seconds for 100
// rooms of a generated station and grows with their cube: past 100 rooms the
// lines are straight, which neato draws in time that grows with the rooms.
inline constexpr int kMostRoomsWithRoutedWays = 100;
inline bool RoutedWays(int rooms) {
    return rooms <= kMostRoomsWithRoutedWays;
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
// Up and Down, the ways between decks: their lines, and their words.
inline constexpr const char* kDeckWayAttributes = "style=dashed, color=\"#3060b0\"";
inline constexpr const char* kDeckWordColour = "#3060b0";

// A text's width in points, at least what Graphviz measures: Helvetica's
// widths, a tenth more for the wider fonts that stand in for it, and a whole
// em for each character beyond ASCII.
inline double TextWidth(const std::string& text, double fontSize) {
    double ems = 0;
    for (unsigned char c : text) {
        if (c >= 0x80) {
            ems += (c & 0xC0) == 0xC0 ? 1.0 : 0.0;  // a continuation byte adds nothing
        } else if (std::string_view("ijlIf't.,:;!| []()/\\").find(static_cast<char>(c)) !=
                   std::string_view::npos) {
            ems += 0.3;
        } else if (c == 'r' || c == '-' || c == '"') {
            ems += 0.36;
        } else if (c == 'm' || c == 'M' || c == 'W' || c == '@' || c == '%') {
            ems += 1.02;
        } else if ((c >= 'A' && c <= 'Z') || c == 'w' || c == '&') {
            ems += 0.78;
        } else {
            ems += 0.56;
        }
    }
    return ems * fontSize * 1.1;
}

// The map's words for ways, and the line they take up.
inline constexpr double kWordFontSize = 10;
inline constexpr double kWordLine = 12;

struct MapPoint {
    double x = 0;
    double y = 0;
};

// Half the size of a room's box: at least Graphviz's smallest box, and as
// large as its label needs in the widest font Graphviz may take.
struct RoomBox {
    double halfWidth = 0;
    double halfHeight = 0;
};

inline RoomBox BoxOf(const std::vector<std::string>& lines) {
    double text = 0;
    for (const std::string& line : lines) {
        text = std::max(text, TextWidth(line, 12));
    }
    return {std::max(27.0, (text + 18) / 2),
            std::max(18.0, (static_cast<double>(lines.size()) * 15 + 14) / 2)};
}

// Where the word of a way goes, from the room's centre: each of the six
// directions has a side of the box of its own, clear of the others, and the
// words of other directions are stacked under the box, right of its middle
// (`other` counts those before this one). The compass words lie where
// Graphviz puts the words at the ends of a straight line: North right of the
// line, South left, East below it, West above; Up lies right of the box
// above East, and Down left of it below West. The lines are left to
// Graphviz: in the version Debian 12 ships, a line made to leave by a port
// trips an assertion or never ends in its spline router.
inline MapPoint WordOf(const RoomBox& label, const std::string& direction, int other) {
    // The start room's second frame lies 4 points outside the first.
    RoomBox box{label.halfWidth + 4, label.halfHeight + 4};
    double half = TextWidth(direction, kWordFontSize) / 2;
    double line = kWordLine / 2;
    const Direction* known = FindDirection(direction);
    if (known == nullptr) {
        return {14 + half, -box.halfHeight - 4 - line - other * kWordLine};
    }
    // Beside the box on the side of its step, a little clockwise of the line.
    MapPoint side{box.halfWidth + 3 + half, box.halfHeight + 4 + line};
    MapPoint along{3 + half, 2 + line};
    if (known->OnCompass()) {
        return {known->dx * side.x + known->dy * along.x, known->dy * side.y - known->dx * along.y};
    }
    return {known->deckChange * side.x, known->deckChange * along.y};
}

// The stack under a box holds this many other words before the room below
// needs a larger gap.
inline constexpr int kOtherWordsInTheGap = 3;

// The grid of the layout in points, wide and high enough for the largest
// room's label and the directions written between two rooms.
struct MapScale {
    int column = 0;
    int row = 0;

    // How far right of a room's centre its words may reach.
    int reach = 0;

    // The rooms' labels, and the words of ways other than the six each room has.
    static MapScale Fitting(const std::vector<std::vector<std::string>>& labels,
                            const std::vector<std::vector<std::string>>& otherWords);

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

// Wide and high enough, too, for the words of each room's ways: the stack of
// other words under a box, and the words beside it.
inline MapScale MapScale::Fitting(const std::vector<std::vector<std::string>>& labels,
                                  const std::vector<std::vector<std::string>>& otherWords) {
    int width = 120;
    int height = 40;
    double reach = 0;
    for (const std::vector<std::string>& lines : labels) {
        width = std::max(width, LabelWidth(lines));
        height = std::max(height, LabelHeight(lines));
        RoomBox box = BoxOf(lines);
        width = std::max(width, static_cast<int>(box.halfWidth * 2));
        // East's word, or Up's, beside the box
        reach = std::max(reach, box.halfWidth + 3 + TextWidth("North", kWordFontSize));
    }
    std::size_t stacked = 0;
    double widest = 0;
    for (const std::vector<std::string>& words : otherWords) {
        stacked = std::max(stacked, words.size());
        for (const std::string& word : words) {
            widest = std::max(widest, TextWidth(word, kWordFontSize));
        }
    }
    reach = std::max(reach, 14 + widest);
    int extraRows = std::max(0, static_cast<int>(stacked) - kOtherWordsInTheGap);
    // A room's words on its right end short of the next room's on its left.
    int column = std::max(width + 110, static_cast<int>(reach + width / 2.0 + 40));
    return {column, height + 70 + extraRows * static_cast<int>(kWordLine),
            static_cast<int>(reach) + 1};
}

// The legend, to the right of the decks: columns x from the layout's east
// edge in cells, its top at the top title.
void PrintMapLegend(const MapScale& scale, int east, const std::string& wakeRoom,
                    std::ostream& out);
