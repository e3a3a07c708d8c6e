#pragma once

#include <array>
#include <string>
#include <string_view>

#include "world/Wording.h"

// The six directions a player is told to type after Go, in the order the game
// lists them. A level may name other directions for its ways; they work, but
// no message tells of them. Movement's message, the level tool's warnings and
// map, and the level generator all read this table.
struct Direction {
    std::string_view name;
    // The step on a deck's grid, x growing East and y North; 0, 0 off the compass.
    int dx = 0;
    int dy = 0;
    // +1 a deck up, -1 a deck down, 0 on the same deck.
    int deckChange = 0;

    bool OnCompass() const { return dx != 0 || dy != 0; }
};

inline constexpr std::array<Direction, 6> kDirections = {{
    {"North", 0, 1, 0},
    {"South", 0, -1, 0},
    {"East", 1, 0, 0},
    {"West", -1, 0, 0},
    {"Up", 0, 0, 1},
    {"Down", 0, 0, -1},
}};

// The table's rows by name, for code that means one direction.
inline constexpr const Direction& kNorth = kDirections[0];
inline constexpr const Direction& kSouth = kDirections[1];
inline constexpr const Direction& kEast = kDirections[2];
inline constexpr const Direction& kWest = kDirections[3];
inline constexpr const Direction& kUp = kDirections[4];
inline constexpr const Direction& kDown = kDirections[5];

// The direction of that name, exactly as written; none for any other name.
inline const Direction* FindDirection(std::string_view name) {
    for (const Direction& direction : kDirections) {
        if (direction.name == name) {
            return &direction;
        }
    }
    return nullptr;
}

// "North, South, East, West, Up or Down".
inline std::string DirectionList() {
    std::array<std::string_view, kDirections.size()> names;
    for (std::size_t at = 0; at < kDirections.size(); ++at) {
        names[at] = kDirections[at].name;
    }
    return JoinedList(names, "or");
}
