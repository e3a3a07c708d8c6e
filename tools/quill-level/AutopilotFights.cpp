#include "tools/quill-level/AutopilotFights.h"

#include "world/Enemy.h"
#include "world/FightRules.h"
#include "world/HackRules.h"
#include "world/HealingRules.h"
#include "world/Room.h"
#include "world/Vocabulary.h"
#include "world/World.h"

namespace {

// What the story's healing item heals; nothing when the story has none.
std::int32_t Healing() {
    const quest::Roles& roles = World::GetInstance().story.roles;
    return roles.healingItem.empty() ? 0 : roles.healing;
}

// A fight of more answered shots is not foreseen, only fought: a robot
// healed by a weapon of negative damage may stand for a billion shots.
constexpr std::int64_t kMostShotsForeseen = 100'000;

// One fight played out with as many PainKillers as it calls for: how many it
// took, and the health left; none when a knock-out cannot be helped.
std::optional<int> PainKillersToBeat(float& health, std::int32_t robotHealth, std::int32_t attack,
                                     std::int32_t damage) {
    std::optional<std::int64_t> shots = rules::ShotsToBringDown(robotHealth, damage);
    if (!shots || *shots - 1 > kMostShotsForeseen) {
        return std::nullopt;
    }
    int taken = 0;
    // Every shot but the last is answered.
    for (std::int64_t shot = 1; shot < *shots; ++shot) {
        std::optional<int> needed = PainKillersToSurvive(health, attack);
        if (!needed) {
            return std::nullopt;
        }
        for (int i = 0; i < *needed; ++i) {
            health = rules::HealthAfterPainKiller(health, Healing());
        }
        taken += *needed;
        health = rules::HealthAfterAnswer(health, attack);
    }
    return taken;
}

bool SurvivesAnswer(float health, std::int32_t attack) {
    return !rules::KnockedOut(rules::HealthAfterAnswer(health, attack));
}

}  // namespace

std::optional<int> PainKillersToSurvive(float health, std::int32_t attack) {
    if (!SurvivesAnswer(rules::kFullHealth, attack)) {
        return std::nullopt;
    }
    int needed = 0;
    for (; !SurvivesAnswer(health, attack); ++needed) {
        if (Healing() <= 0) {
            return std::nullopt;  // No healing item helps.
        }
        health = rules::HealthAfterPainKiller(health, Healing());
    }
    return needed;
}

bool WinsNow(float health, int painKillers, const Enemy& robot, std::int32_t damage) {
    std::optional<int> needed = PainKillersToBeat(health, robot.health, robot.attack, damage);
    return needed && *needed <= painKillers;
}

std::int32_t AttackOnceHacked(const Enemy& robot, bool hackDex) {
    if (hackDex && rules::OutcomeOfHack(robot) == rules::HackOutcome::kWeakened) {
        return rules::AttackAfterHack(robot.attack);
    }
    return robot.attack;
}

std::optional<int> PainKillersForRoom(const Room& room, const FightGear& gear) {
    if (room.enemies.FirstHostile() == nullptr) {
        return 0;
    }
    float health = gear.health;
    std::optional<int> taken = 0;
    room.enemies.ForEach([&](const Enemy& robot) {
        if (!taken || rules::HackDestroys(robot, gear.hackDex)) {
            return;
        }
        std::optional<int> needed = PainKillersToBeat(
            health, robot.health, AttackOnceHacked(robot, gear.hackDex), gear.damage);
        taken = needed ? std::optional<int>(*taken + *needed) : std::nullopt;
    });
    return taken;
}
