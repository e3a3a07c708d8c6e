#pragma once

#include <string>

#include "world/MapLayout.h"
#include "world/StationMap.h"

// The station's map as the web page draws it, in JSON: the places laid out
// as `quill-level map` lays them out (world/MapLayout.h), with what marks
// each on the map, the decks' titles and the ways.
//   {"rooms":[{"name","x","y","deck","start","wake","locked","missing"}...],
//    "decks":[{"number","x","y"}...], "ways":[{"from","to","direction","x","y","deck"}...]}
// A way's x and y are its step on a deck's grid (x East, y North), its deck
// the change of deck (+1 up, -1 down); all 0 for a direction of the level's own.
std::string MapJson(const Station& station, const MapLayout& layout);

// Where the player is on that map, and the places visited so far, by their
// numbers in MapJson's rooms: {"room":N,"visited":[...]}; -1 for no room.
std::string MapStateJson(const Station& station, const Room* current);
