#pragma once

#include <array>
#include <string>
#include <string_view>

// The stations that come with the game. Each is a level file kept in the
// folder of the default one: ../Resources/ in a build from the repository,
// the package's data folder when installed.
struct ShippedStation {
    // What --station takes.
    const char* name;
    const char* file;
    // The station's name as the help and the page show it.
    const char* title;
};

// The first is the station played when no other is asked for.
inline constexpr std::array<ShippedStation, 2> kShippedStations = {{
    {"newdawn", "gameLevel.xml", "the SASS NewDawn"},
    {"halcyon", "halcyonForge.xml", "the Halcyon Forge"},
}};

// The station of that name; none when no station has it.
const ShippedStation* FindShippedStation(std::string_view name);

// Where the station's file is: in the folder of the default level.
std::string ShippedStationPath(const ShippedStation& station, const std::string& defaultLevelPath);
