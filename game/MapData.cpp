/*
 * Writes the station map as JSON in two parts: MapJson gives what the map looks like, and
 * MapStateJson what changes as the player moves. Both number the places by their index in the
 * station, which also indexes the names, rooms and layout cells, so a number in one text means the
 * same place in the other. A place whose room pointer is null still gets its entry, which keeps
 * the numbering whole.
 */
#include "game/MapData.h"

#include <algorithm>

#include "game/JsonText.h"
#include "world/Directions.h"
#include "world/FightRules.h"
#include "world/Player.h"
#include "world/Room.h"

namespace {

// Starts with a comma, so it can only follow another member: Flag("start", true) gives
// ,"start":true. The name is not escaped, so it must be plain text.
std::string Flag(const char* name, bool value) {
    return std::string(",\"") + name + "\":" + (value ? "true" : "false");
}

// Leads with a comma like Flag.
std::string Number(const char* name, int value) {
    return std::string(",\"") + name + "\":" + std::to_string(value);
}

// The deck a cell belongs to: the last title above it (titles go down the map).
int DeckOf(const MapLayout& layout, const MapLayout::Cell& cell) {
    // The loop runs on past a match, so the lowest title above the cell wins. With deck 2 titled
    // at y 10 and deck 1 at y 4, a cell at y 6 is on deck 2 and one at y 2 on deck 1. With no
    // title above it, the deck is 0.
    int deck = 0;
    for (const MapLayout::Deck& title : layout.decks) {
        if (title.title.y > cell.y) {
            deck = title.number;
        }
    }
    return deck;
}

std::string RoomJson(const Station& station, const MapLayout& layout, int place) {
    const Room* room = station.rooms[place];
    const MapLayout::Cell& cell = layout.cells[place];
    std::string json = "{\"name\":" + JsonString(station.names[place]);
    json += Number("x", cell.x) + Number("y", cell.y) + Number("deck", DeckOf(layout, cell));
    // Each flag tests for a null room before reading it; for such a place only missing is true.
    json += Flag("start", room != nullptr && room == Player::GetInstance().startRoom);
    json += Flag("wake", room != nullptr && rules::BecomesWakeRoom(*room));
    json += Flag("locked", room != nullptr && room->locked);
    json += Flag("missing", room == nullptr);
    return json + "}";
}

// Where the way goes, from the game's table of directions: a step on the
// deck's grid (x East, y North) and a change of deck (+1 up, -1 down); all
// naught for a direction of the level's own.
std::string WayStep(const std::string& name) {
    const Direction* direction = FindDirection(name);
    Direction none;
    const Direction& step = direction != nullptr ? *direction : none;
    return Number("x", step.dx) + Number("y", step.dy) + Number("deck", step.deckChange);
}

// A size above 1 means that something already follows the opening bracket. This holds because each
// write returns a non-empty text.
template <typename Items, typename Write>
std::string JsonList(const Items& items, Write write) {
    std::string list = "[";
    for (const auto& item : items) {
        if (list.size() > 1) {
            list += ',';
        }
        list += write(item);
    }
    return list + "]";
}

}  // namespace

std::string MapJson(const Station& station, const MapLayout& layout) {
    std::string rooms = "[";
    // Goes by index, as RoomJson needs the place's number and not just an item.
    for (int place = 0; place < station.graph.places; ++place) {
        if (place > 0) {
            rooms += ',';
        }
        rooms += RoomJson(station, layout, place);
    }
    rooms += "]";
    std::string decks = JsonList(layout.decks, [](const MapLayout::Deck& deck) {
        return "{\"number\":" + std::to_string(deck.number) + Number("x", deck.title.x) +
               Number("y", deck.title.y) + "}";
    });
    std::string ways = JsonList(station.graph.ways, [](const MapGraph::Way& way) {
        return "{\"from\":" + std::to_string(way.from) + Number("to", way.to) +
               ",\"direction\":" + JsonString(way.direction) + WayStep(way.direction) + "}";
    });
    return "{\"rooms\":" + rooms + ",\"decks\":" + decks + ",\"ways\":" + ways + "}";
}

std::string MapStateJson(const Station& station, const Room* current) {
    int here = -1;
    std::string visited = "[";
    for (int place = 0; place < station.graph.places; ++place) {
        const Room* room = station.rooms[place];
        // The null test also keeps a null current from matching a place without a room, so here
        // stays -1. With places 0 and 2 visited and the player in 2, the result is
        // {"room":2,"visited":[0,2]}.
        if (room != nullptr && room == current) {
            here = place;
        }
        if (room != nullptr && room->visited) {
            if (visited.size() > 1) {
                visited += ',';
            }
            visited += std::to_string(place);
        }
    }
    return "{\"room\":" + std::to_string(here) + ",\"visited\":" + visited + "]}";
}
