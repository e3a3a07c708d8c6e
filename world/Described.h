#pragma once

#include <string>

// What every thing of the station has: the name the player types and the
// text Examine shows.
struct Described {
    std::string name;
    std::string description;
};
