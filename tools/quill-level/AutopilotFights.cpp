#include "tools/quill-level/AutopilotFights.h"

#include <algorithm>

#include "world/Enemy.h"
#include "world/Room.h"
#include "world/Vocabulary.h"

namespace {

float Healed(float health) {
    return std::min(health + rules::kPainKillerHealing, rules::kFullHealth);
}

// A fight of more shots is not foreseen, only fought: a robot healed by a
// weapon of negative damage may stand for a billion shots of another.
constexpr std::int64_t kMostShotsForeseen = 100'000;

// One fight played out with as many PainKillers as it calls for: how many it
// took, and the health left; none when a knock-out cannot be helped.
std::optional<int> PainKillersToBeat(float& health, std::int64_t robotHealth, std::int32_t attack,
                                     std::int32_t damage) {
    if (damage <= 0 || (robotHealth - 1) / damage > kMostShotsForeseen) {
        return std::nullopt;
    }
    int taken = 0;
    while (robotHealth - damage > 0) {
        std::optional<int> needed = PainKillersToSurvive(health, attack);
        if (!needed) {
            return std::nullopt;
        }
        for (int i = 0; i < *needed; ++i) {
            health = Healed(health);
        }
        taken += *needed;
        health -= static_cast<float>(attack);
        robotHealth -= damage;
    }
    return taken;
}

}  // namespace

std::optional<int> PainKillersToSurvive(float health, std::int32_t attack) {
    if (rules::kFullHealth <= static_cast<float>(attack)) {
        return std::nullopt;
    }
    int needed = 0;
    for (; health <= static_cast<float>(attack); ++needed) {
        health = Healed(health);
    }
    return needed;
}

bool WinsNow(float health, int painKillers, const Enemy& robot, std::int32_t damage) {
    std::optional<int> needed = PainKillersToBeat(health, robot.health, robot.attack, damage);
    return needed && *needed <= painKillers;
}

std::optional<int> PainKillersForRoom(const Room& room, const FightGear& gear) {
    if (room.enemies.FindFirst([](const Enemy& robot) { return robot.hostile; }) == nullptr) {
        return 0;
    }
    float health = gear.health;
    std::optional<int> taken = 0;
    room.enemies.ForEach([&](const Enemy& robot) {
        const std::string& kind = robot.GetName();
        if (!taken || (gear.hackDex && kind == quest::kDreadbot)) {
            return;  // Hacked, a Dreadbot destroys itself.
        }
        std::int32_t attack = robot.attack;
        if (gear.hackDex && kind == quest::kMortroid && !robot.hacked) {
            attack -= rules::kHackedMortroidWeakening;
        }
        std::optional<int> needed = PainKillersToBeat(health, robot.health, attack, gear.damage);
        taken = needed ? std::optional<int>(*taken + *needed) : std::nullopt;
    });
    return taken;
}
