#pragma once

#include <cstdint>
#include <vector>

class Enemy;

// What the player has, or can come to have, to beat robots with. The level
// tool's autopilot weighs what the player carries; its verdict on a level,
// what can be had anywhere.
struct Arsenal {
    // The damage of each weapon.
    std::vector<std::int32_t> damages;
    bool empGrenade = false;
    bool hackDex = false;

    // Whether the robot can be beaten: a weapon's shots bring it down, a
    // hack destroys it, or an EMP Grenade does away with it.
    bool Beats(const Enemy& robot) const;
};
