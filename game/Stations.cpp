/*
 * Looks up shipped stations by exact name and builds the paths of their level files.
 */
#include "game/Stations.h"

#include <algorithm>

const ShippedStation* FindShippedStation(std::string_view name) {
    auto found = std::find_if(kShippedStations.begin(), kShippedStations.end(),
                              [&](const ShippedStation& station) { return name == station.name; });
    return found == kShippedStations.end() ? nullptr : &*found;
}

std::string ShippedStationPath(const ShippedStation& station, const std::string& defaultLevelPath) {
    // The slash stays with the folder: "data/a.xml" gives "data/", and a path without one gives an
    // empty folder.
    std::size_t slash = defaultLevelPath.rfind('/');
    std::string folder =
        slash == std::string::npos ? std::string() : defaultLevelPath.substr(0, slash + 1);
    return folder + station.file;
}
