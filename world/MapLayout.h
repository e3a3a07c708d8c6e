#pragma once

#include <string>
#include <vector>

// The station as the map sees it: places (the rooms, and the rooms that ways
// name but the level lacks), numbered from 0, and the ways between them.
struct MapGraph {
    struct Way {
        int from = 0;
        int to = 0;
        std::string direction;
    };
    int places = 0;
    int start = 0;
    std::vector<Way> ways;
};

// Where the map puts each place, in the cells of a grid: x grows East, y
// North. The ways on the compass (world/Directions.h) join the places of one
// deck; Up and Down lead from deck to deck. The decks lie one below the
// other, the highest on top, each under its title cell; a deck reached by Up
// or Down lies so that the room that way leads to is in the column of the
// room it leaves, unless another deck of its level is there: decks found on
// the same level lie side by side.
struct MapLayout {
    struct Cell {
        int x = 0;
        int y = 0;
    };
    struct Deck {
        int number = 0;  // 1 for the top one
        Cell title;
    };
    std::vector<Cell> cells;  // one per place
    std::vector<Deck> decks;
    int east = 0;  // the easternmost x of any place; the top title lies at y 0
};

// Near-linear in the places and ways. A place whose cell in its direction is
// taken goes a few cells farther that way, or else just beyond the deck's
// edge on that side, so that it still lies in that direction.
MapLayout LayOutMap(const MapGraph& graph);
