/*
 * Computes what shots and answers do to health, with robot numbers wrapping in 32-bit integers and
 * player health kept as a float.
 */
#include "world/FightRules.h"

#include "world/Integer.h"
#include "world/Room.h"
#include "world/World.h"

namespace rules {

std::int32_t RobotHealthAfterShot(std::int32_t robotHealth, std::int32_t damage) {
    return WrappingSubtract(robotHealth, damage);
}

std::int32_t StrengthenedDamage(std::int32_t damage, std::int32_t bonus) {
    return WrappingAdd(damage, bonus);
}

bool RobotStands(std::int32_t robotHealth) {
    return robotHealth > 0;
}

std::optional<std::int64_t> ShotsToBringDown(std::int32_t robotHealth, std::int32_t damage) {
    if (!RobotStands(robotHealth)) {
        return 0;
    }
    if (damage == 0) {
        return std::nullopt;
    }
    const std::int64_t health = robotHealth;
    if (damage > 0) {
        // Division rounded up: health 10 and damage 4 give 9 / 4 + 1 = 3 shots.
        return (health - 1) / damage + 1;
    }
    // Each shot heals the robot until its health wraps past the largest
    // number; that shot leaves it negative, as no earlier one does.
    const std::int64_t healing = -std::int64_t{damage};
    // Counts the shots that still fit below the largest number, then one more: health 2147483640
    // and damage -4 give 7 / 4 + 1 = 2. In 64 bits even INT32_MIN can be negated.
    return (std::int64_t{INT32_MAX} - health) / healing + 1;
}

float HealthAfterAnswer(float health, std::int32_t attack) {
    health -= static_cast<float>(attack);
    return health < 0 ? 0 : health;
}

bool KnockedOut(float health) {
    return health <= 0;
}

bool BecomesWakeRoom(const Room& room) {
    const std::string& wakeRoom = World::GetInstance().story.roles.wakeRoom;
    return !wakeRoom.empty() && room.name == wakeRoom;
}

}  // namespace rules
