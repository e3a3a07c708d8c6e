#pragma once

#include <string>

// A character who talks to the player and hands over a reward at the first talk.
struct Friendly {
    std::string name;
    std::string description;
    std::string reward;
    std::string dialog;
    bool questDone = false;
    bool rewardGiven = false;
};
