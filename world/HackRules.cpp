/*
 * Decides by a robot's kind what a hack does, and computes the weakened attack without changing
 * the robot.
 */
#include "world/HackRules.h"

#include "world/Enemy.h"
#include "world/Integer.h"
#include "world/Vocabulary.h"

namespace rules {

bool CanBeHacked(const std::string& kind) {
    return kind == quest::kDreadbot || kind == quest::kMortroid;
}

HackOutcome OutcomeOfHack(const Enemy& robot) {
    const std::string& kind = robot.GetName();
    if (kind == quest::kDreadbot) {
        return HackOutcome::kDestroysItself;
    }
    if (kind != quest::kMortroid) {
        return HackOutcome::kNotHackable;
    }
    // The flag is only read here: unless the code that applies the weakening sets it, the next
    // hack gives kWeakened again.
    return robot.hacked ? HackOutcome::kAlreadyWeakened : HackOutcome::kWeakened;
}

bool HackDestroys(const Enemy& robot, bool hackDex) {
    return hackDex && OutcomeOfHack(robot) == HackOutcome::kDestroysItself;
}

std::int32_t AttackAfterHack(std::int32_t attack) {
    return WrappingSubtract(attack, kHackedMortroidWeakening);
}

}  // namespace rules
