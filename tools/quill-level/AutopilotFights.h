#pragma once

#include <cstdint>
#include <optional>

class Enemy;
class Room;

// The arithmetic of the game's fights, for the autopilot to foresee them: a
// shot from the player, then the robot's answer while it stands, until one
// falls. A PainKiller taken between shots heals, up to full health.

// How many PainKillers lift the health above the robot's attack; none when
// even full health would not.
std::optional<int> PainKillersToSurvive(float health, std::int32_t attack);

// Whether a fight against this robot is won without a knock-out, taking
// PainKillers when its answer would knock the player out.
bool WinsNow(float health, int painKillers, const Enemy& robot, std::int32_t damage);

// The attack the robot answers with when the player hacks it first, where a
// hack would weaken it.
std::int32_t AttackOnceHacked(const Enemy& robot, bool hackDex);

// What the player brings into a room of robots.
struct FightGear {
    float health = 0;
    std::int32_t damage = 0;
    bool hackDex = false;
};

// The PainKillers it takes to win every fight the room's robots start, one
// after the other, without a knock-out: an attack turns every robot of the
// room hostile. Zero when no robot is hostile; none when no number will do.
std::optional<int> PainKillersForRoom(const Room& room, const FightGear& gear);
