#pragma once

#include <cstdint>
#include <optional>

class Room;

// A fight: the player's shot, the robot's answer while it stands, the
// knock-out, and where the player wakes after it. The game plays these rules
// (commands/combat.cpp, commands/movement.cpp) and the level tool foresees
// fights with them (tools/quill-level/AutopilotFights.cpp).
namespace rules {

// A robot's health after a shot. Health and damage are 32-bit and wrap
// around: a shot of negative damage that lifts the health past the largest
// number leaves it negative, and the robot falls.
std::int32_t RobotHealthAfterShot(std::int32_t robotHealth, std::int32_t damage);

// A weapon's damage once a first talk has strengthened it by the bonus; it
// wraps around in 32 bits.
std::int32_t StrengthenedDamage(std::int32_t damage, std::int32_t bonus);

// A robot at this health still stands, and answers the shot.
bool RobotStands(std::int32_t robotHealth);

// The shots of this damage that bring down a standing robot of this health,
// its wounds kept from one shot to the next; none when no number of shots
// will (a weapon of no damage), 0 for a robot already down.
std::optional<std::int64_t> ShotsToBringDown(std::int32_t robotHealth, std::int32_t damage);

// The player's health after a robot's answer of this attack: never below 0.
float HealthAfterAnswer(float health, std::int32_t attack);

// The player at this health is knocked out.
bool KnockedOut(float health);

// Entering this room makes it the one the player wakes in after a knock-out,
// instead of the start room: the story's wake room.
bool BecomesWakeRoom(const Room& room);

}  // namespace rules
