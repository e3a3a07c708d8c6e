// What a hack does to each kind of robot, which the game plays and the autopilot plans with.
#include <gtest/gtest.h>

#include "world/Enemy.h"
#include "world/HackRules.h"
#include "world/Vocabulary.h"

namespace {

TEST(HackRules, ADreadbotDestroysItselfAndAMortroidIsWeakenedOnce) {
    struct Case {
        const char* kind;
        bool hackedBefore;
        bool canBeHacked;
        rules::HackOutcome outcome;
    };
    // The kind alone decides whether a robot can be hacked. An earlier hack changes only the
    // outcome: a hacked Mortroid is still hackable, yet gives kAlreadyWeakened.
    const Case cases[] = {
        {quest::kAndroid, false, false, rules::HackOutcome::kNotHackable},
        {quest::kIngenoid, false, false, rules::HackOutcome::kNotHackable},
        {quest::kDreadbot, false, true, rules::HackOutcome::kDestroysItself},
        {quest::kMortroid, false, true, rules::HackOutcome::kWeakened},
        {quest::kMortroid, true, true, rules::HackOutcome::kAlreadyWeakened},
    };
    for (const Case& one : cases) {
        // Each row gets a robot of its own, so the flag set next does not carry over.
        Enemy robot = *CreateEnemy(one.kind);
        robot.hacked = one.hackedBefore;
        EXPECT_EQ(rules::CanBeHacked(one.kind), one.canBeHacked) << one.kind;
        EXPECT_EQ(rules::OutcomeOfHack(robot), one.outcome) << one.kind;
    }
    // Names are exact.
    EXPECT_FALSE(rules::CanBeHacked("dreadbot"));
    EXPECT_FALSE(rules::CanBeHacked("Mortroid "));
}

TEST(HackRules, AHackTakesFortyOffTheAttackWrappingAroundIn32Bits) {
    EXPECT_EQ(rules::AttackAfterHack(80), 40);
    // Ten above the minimum less 40 is 30 below it: the first step past INT32_MIN lands on
    // INT32_MAX, and the other 29 count down from there.
    EXPECT_EQ(rules::AttackAfterHack(INT32_MIN + 10), INT32_MAX - 29);
}

}  // namespace
