/*
 * Tries each weapon first and asks about the grenade, then the hack, only when no weapon suffices;
 * without weapons any_of is false.
 */
#include "world/Arsenal.h"

#include <algorithm>

#include "world/Enemy.h"
#include "world/FightRules.h"
#include "world/HackRules.h"

bool Arsenal::Beats(const Enemy& robot) const {
    bool shotDown = std::any_of(damages.begin(), damages.end(), [&](std::int32_t damage) {
        return rules::ShotsToBringDown(robot.health, damage).has_value();
    });
    return shotDown || empGrenade || rules::HackDestroys(robot, hackDex);
}
