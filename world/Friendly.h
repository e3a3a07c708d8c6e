#pragma once

#include <string>

#include "world/Described.h"

// A character who talks to the player and hands over a reward at the first talk.
struct Friendly : Described {
    std::string reward;
    std::string dialog;
    bool questDone = false;
    bool rewardGiven = false;
};
