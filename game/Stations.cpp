#include "game/Stations.h"

#include <algorithm>

const Station* FindStation(std::string_view name) {
    auto found = std::ranges::find_if(kStations,
                                      [&](const Station& station) { return name == station.name; });
    return found == kStations.end() ? nullptr : &*found;
}

std::string StationPath(const Station& station, const std::string& defaultLevelPath) {
    std::size_t slash = defaultLevelPath.rfind('/');
    std::string folder =
        slash == std::string::npos ? std::string() : defaultLevelPath.substr(0, slash + 1);
    return folder + station.file;
}
