#pragma once

#include <cstdint>
#include <string>

class Enemy;

// Hacking a robot with the HackDex. The game plays these rules
// (commands/hacking.cpp); the level tool's autopilot plans and foresees its
// fights with them (tools/quill-level/).
namespace rules {

// Only Dreadbots and Mortroids can be hacked.
bool CanBeHacked(const std::string& kind);

enum class HackOutcome {
    kNotHackable,
    // A Dreadbot destroys itself.
    kDestroysItself,
    // A Mortroid's attack is weakened, once.
    kWeakened,
    kAlreadyWeakened,
};

// What hacking this robot does, the HackDex carried.
HackOutcome OutcomeOfHack(const Enemy& robot);

// Whether hacking the robot destroys it, the HackDex carried or not.
bool HackDestroys(const Enemy& robot, bool hackDex);

// A robot's attack once the hack has weakened it; it wraps around in 32 bits.
std::int32_t AttackAfterHack(std::int32_t attack);

}  // namespace rules
