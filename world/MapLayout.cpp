#include "world/MapLayout.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <unordered_set>
#include <utility>

#include "world/Directions.h"

namespace {

using Cell = MapLayout::Cell;

struct Step {
    int to = 0;
    int dx = 0;
    int dy = 0;
};

struct Rise {
    int from = 0;
    int to = 0;
    int levels = 0;
};

// Each way taken both ways: the way back of a way is left to the level
// author, but the two rooms lie the same way from each other all the same.
struct Links {
    std::vector<std::vector<Step>> compass;
    std::vector<std::vector<Rise>> decks;
};

Links LinksOf(const MapGraph& graph) {
    Links links;
    links.compass.resize(graph.places);
    links.decks.resize(graph.places);
    for (const MapGraph::Way& way : graph.ways) {
        const Direction* direction = FindDirection(way.direction);
        if (way.from == way.to || direction == nullptr) {
            continue;
        }
        if (direction->OnCompass()) {
            int dx = direction->dx;
            int dy = direction->dy;
            links.compass[way.from].push_back({way.to, dx, dy});
            links.compass[way.to].push_back({way.from, -dx, -dy});
        } else {
            int rise = direction->deckChange;
            links.decks[way.from].push_back({way.from, way.to, rise});
            links.decks[way.to].push_back({way.to, way.from, -rise});
        }
    }
    return links;
}

// A deck: the places joined by compass ways, around the cell (0, 0) of its first.
struct Deck {
    std::vector<int> places;
    int west = 0;
    int east = 0;
    int south = 0;
    int north = 0;
    int group = 0;  // decks joined by Up and Down, each deck at its own level
    int level = 0;
    int row = 0;
    int shiftX = 0;
    int shiftY = 0;
    Rise reachedBy{-1, -1, 0};
};

class DeckPlanner {
public:
    DeckPlanner(const Links& linksGiven, std::vector<Cell>& cellsGiven,
                std::vector<int>& deckOfGiven)
        : links(linksGiven), cells(cellsGiven), deckOf(deckOfGiven) {}

    Deck Plan(int first, int number) {
        deck = Deck{};
        taken.clear();
        Put(first, {0, 0}, number);
        for (std::size_t next = 0; next < deck.places.size(); ++next) {
            int place = deck.places[next];
            for (const Step& step : links.compass[place]) {
                if (deckOf[step.to] < 0) {
                    Put(step.to, FreeCell(cells[place], step), number);
                }
            }
        }
        return deck;
    }

private:
    const Links& links;
    std::vector<Cell>& cells;
    std::vector<int>& deckOf;
    Deck deck;
    std::unordered_set<std::uint64_t> taken;

    static std::uint64_t Key(Cell cell) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cell.x)) << 32) |
               static_cast<std::uint32_t>(cell.y);
    }

    void Put(int place, Cell cell, int number) {
        cells[place] = cell;
        deckOf[place] = number;
        taken.insert(Key(cell));
        deck.places.push_back(place);
        deck.west = std::min(deck.west, cell.x);
        deck.east = std::max(deck.east, cell.x);
        deck.south = std::min(deck.south, cell.y);
        deck.north = std::max(deck.north, cell.y);
    }

    // A few cells farther on, then beyond the deck's edge: always free, and
    // still in the way's direction.
    Cell FreeCell(Cell from, const Step& step) const {
        constexpr int kTries = 3;
        Cell cell{from.x + step.dx, from.y + step.dy};
        for (int tries = 0; tries < kTries && taken.contains(Key(cell)); ++tries) {
            cell = {cell.x + step.dx, cell.y + step.dy};
        }
        if (!taken.contains(Key(cell))) {
            return cell;
        }
        if (step.dx != 0) {
            cell.x = step.dx > 0 ? deck.east + 1 : deck.west - 1;
        } else {
            cell.y = step.dy > 0 ? deck.north + 1 : deck.south - 1;
        }
        return cell;
    }
};

// The start room's deck first, then the others in the order of their places.
std::vector<Deck> PlanDecks(const MapGraph& graph, const Links& links, std::vector<Cell>& cells,
                            std::vector<int>& deckOf) {
    std::vector<Deck> decks;
    DeckPlanner planner(links, cells, deckOf);
    auto plan = [&](int place) {
        if (deckOf[place] < 0) {
            decks.push_back(planner.Plan(place, static_cast<int>(decks.size())));
        }
    };
    if (graph.places > 0) {
        plan(graph.start);
    }
    for (int place = 0; place < graph.places; ++place) {
        plan(place);
    }
    return decks;
}

// Follows Up and Down from deck to deck; returns the decks in the order they
// were reached, each after the deck it was reached from.
std::vector<int> LevelDecks(std::vector<Deck>& decks, const Links& links,
                            const std::vector<int>& deckOf) {
    std::vector<int> order;
    std::vector<bool> reached(decks.size(), false);
    for (std::size_t first = 0; first < decks.size(); ++first) {
        if (reached[first]) {
            continue;
        }
        reached[first] = true;
        decks[first].group = static_cast<int>(first);
        std::size_t next = order.size();
        order.push_back(static_cast<int>(first));
        for (; next < order.size(); ++next) {
            const Deck& deck = decks[order[next]];
            for (int place : deck.places) {
                for (const Rise& rise : links.decks[place]) {
                    int other = deckOf[rise.to];
                    if (!reached[other]) {
                        reached[other] = true;
                        decks[other].group = deck.group;
                        decks[other].level = deck.level + rise.levels;
                        decks[other].reachedBy = rise;
                        order.push_back(other);
                    }
                }
            }
        }
    }
    return order;
}

struct Row {
    bool empty = true;
    int west = 0;
    int east = 0;
    int height = 0;
};

// Rows of decks, the highest level of each group on top; returns the rows.
std::vector<Row> AssignRows(std::vector<Deck>& decks) {
    std::map<std::pair<int, int>, int> rowOf;
    for (const Deck& deck : decks) {
        rowOf.emplace(std::pair{deck.group, -deck.level}, 0);
    }
    int row = 0;
    for (auto& [key, number] : rowOf) {
        number = row++;
    }
    for (Deck& deck : decks) {
        deck.row = rowOf[{deck.group, -deck.level}];
    }
    return std::vector<Row>(rowOf.size());
}

// A deck reached by Up or Down is put so that the room that way leads to lies
// in the column of the room it leaves: a lift is drawn straight up or down.
// Unless that would overlap a deck already in its row: then it goes East of
// them.
void ShiftAcross(std::vector<Deck>& decks, const std::vector<int>& order,
                 const std::vector<Cell>& cells, const std::vector<int>& deckOf,
                 std::vector<Row>& rows) {
    for (int number : order) {
        Deck& deck = decks[number];
        Row& row = rows[deck.row];
        int shift = -deck.west;
        if (deck.reachedBy.from >= 0) {
            const Rise& by = deck.reachedBy;
            shift = cells[by.from].x + decks[deckOf[by.from]].shiftX - cells[by.to].x;
        }
        bool clearOfRow = shift + deck.east + 2 <= row.west || shift + deck.west >= row.east + 2;
        if (!row.empty && !clearOfRow) {
            shift = row.east + 2 - deck.west;
        }
        deck.shiftX = shift;
        row.west = row.empty ? shift + deck.west : std::min(row.west, shift + deck.west);
        row.east = row.empty ? shift + deck.east : std::max(row.east, shift + deck.east);
        row.height = std::max(row.height, deck.north - deck.south + 1);
        row.empty = false;
    }
}

// Each row under its title, with an empty row of cells before the next title.
std::vector<MapLayout::Deck> ShiftDown(std::vector<Deck>& decks, const std::vector<Row>& rows) {
    std::vector<MapLayout::Deck> titles;
    std::vector<int> tops;
    int title = 0;
    for (const Row& row : rows) {
        titles.push_back({static_cast<int>(titles.size()) + 1, {row.west, title}});
        tops.push_back(title - 1);
        title -= row.height + 2;
    }
    for (Deck& deck : decks) {
        deck.shiftY = tops[deck.row] - deck.north;
    }
    return titles;
}

}  // namespace

MapLayout LayOutMap(const MapGraph& graph) {
    Links links = LinksOf(graph);
    MapLayout layout;
    layout.cells.resize(graph.places);
    std::vector<int> deckOf(graph.places, -1);
    std::vector<Deck> decks = PlanDecks(graph, links, layout.cells, deckOf);
    std::vector<int> order = LevelDecks(decks, links, deckOf);
    std::vector<Row> rows = AssignRows(decks);
    ShiftAcross(decks, order, layout.cells, deckOf, rows);
    layout.decks = ShiftDown(decks, rows);
    for (int place = 0; place < graph.places; ++place) {
        const Deck& deck = decks[deckOf[place]];
        layout.cells[place].x += deck.shiftX;
        layout.cells[place].y += deck.shiftY;
        layout.east = std::max(layout.east, layout.cells[place].x);
    }
    return layout;
}
