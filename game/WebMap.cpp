// The map the web page draws, asked for between two answers of the game, as
// the suggestions are (game/WebQueries.cpp).
#include <emscripten.h>

#include <string>

#include "game/MapData.h"
#include "world/Player.h"
#include "world/World.h"

namespace {

std::string answer;

// The station and its layout, made once: the rooms and their ways never
// change during a game (a new game is a new instance of the engine).
const Station& MappedStation() {
    static const Station station = StationOf(World::GetInstance());
    return station;
}

}  // namespace

// The map of the station, laid out as quill-level lays it out.
extern "C" EMSCRIPTEN_KEEPALIVE const char* quill_map() {
    const Station& station = MappedStation();
    answer = MapJson(station, LayOutMap(station.graph));
    return answer.c_str();
}

// The room the player is in and the rooms visited, on that map.
extern "C" EMSCRIPTEN_KEEPALIVE const char* quill_map_state() {
    answer = MapStateJson(MappedStation(), Player::GetInstance().currentRoom);
    return answer.c_str();
}
