// The rules of a fight, which the game plays and the autopilot foresees.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "world/FightRules.h"
#include "world/Vocabulary.h"

namespace {

// The shots the game needs: each one applied to the robot's health until it
// falls, as Attack does.
std::int64_t ShotsPlayedOut(std::int32_t health, std::int32_t damage) {
    std::int64_t shots = 0;
    do {
        health = rules::RobotHealthAfterShot(health, damage);
        ++shots;
    } while (rules::RobotStands(health));
    return shots;
}

// Weapon damage, robot health and the IT Specialist's bonus are 32-bit and
// wrap around: a count of shots made in 64 bits would call a robot healed
// past the largest number standing where the game has it fall.
TEST(FightRules, ShotsToBringDownARobotAreTheShotsTheGamePlays) {
    struct Case {
        std::int32_t health;
        std::int32_t damage;
        std::int64_t shots;
    };
    const Case cases[] = {
        {120, 40, 3},
        {120, 41, 3},
        {120, 120, 1},
        {120, 121, 1},
        {1, INT32_MAX, 1},
        // Negative damage heals the robot until its health wraps below zero.
        {120, -1'000'000'000, 3},
        {INT32_MAX, -1, 1},
        {200, INT32_MIN, 1},
        {INT32_MAX - 99, -50, 2},
        {INT32_MAX - 100, -50, 3},
        // The bonus wraps a weapon of the largest damage around to minus nearly as much.
        {50, rules::StrengthenedDamage(INT32_MAX, 20), 1},
        {18, rules::StrengthenedDamage(INT32_MAX, 20), 2},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(std::to_string(one.health) + " health, " + std::to_string(one.damage) +
                     " damage");
        EXPECT_EQ(rules::ShotsToBringDown(one.health, one.damage), one.shots);
        EXPECT_EQ(ShotsPlayedOut(one.health, one.damage), one.shots);
    }
    // Too many to play out here.
    EXPECT_EQ(rules::ShotsToBringDown(1, -1), std::int64_t{INT32_MAX});
    EXPECT_EQ(rules::ShotsToBringDown(200, 1), 200);
}

TEST(FightRules, AWeaponOfNoDamageNeverBringsARobotDown) {
    EXPECT_EQ(rules::ShotsToBringDown(20, 0), std::nullopt);
    EXPECT_EQ(rules::ShotsToBringDown(INT32_MAX, 0), std::nullopt);
}

TEST(FightRules, TheBonusWrapsAroundIn32Bits) {
    EXPECT_EQ(rules::StrengthenedDamage(70, 20), 90);
    EXPECT_EQ(rules::StrengthenedDamage(INT32_MAX, 20), INT32_MIN + 19);
}

TEST(FightRules, AnAnswerLeavesNoHealthBelowZeroAndZeroIsAKnockOut) {
    struct Case {
        float health;
        std::int32_t attack;
        float after;
        bool knockedOut;
    };
    const Case cases[] = {
        {100, 30, 70, false},
        {100, 99, 1, false},
        {100, 100, 0, true},
        {20, 80, 0, true},
    };
    for (const Case& one : cases) {
        float after = rules::HealthAfterAnswer(one.health, one.attack);
        EXPECT_EQ(after, one.after) << one.health << " " << one.attack;
        EXPECT_EQ(rules::KnockedOut(after), one.knockedOut) << one.health << " " << one.attack;
    }
}

}  // namespace
