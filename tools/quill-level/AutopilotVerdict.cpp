#include "tools/quill-level/AutopilotVerdict.h"

#include <algorithm>
#include <set>

#include "tools/quill-level/QuestAnalysis.h"
#include "world/Integer.h"
#include "world/Object.h"
#include "world/Player.h"
#include "world/Quest.h"
#include "world/Room.h"
#include "world/World.h"

namespace {

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// The most damage a shot can do with what can be had: the weapon in use, the
// Neutralizer, a weapon handed over to be wielded, and the bonus of a first
// talk still to come.
std::int32_t BestDamage(const QuestAnalysis& analysis) {
    const World& world = World::GetInstance();
    std::int32_t best = DamageOf(Player::GetInstance().weapon);
    if (analysis.CanHave(quest::kNeutralizer)) {
        best = std::max(best, DamageOf(world.FindPickable(quest::kNeutralizer)));
    }
    std::int32_t bonus = 0;
    for (const quest::FirstTalk& rule : quest::kFirstTalks) {
        const Friendly* giver = world.FindFriendly(rule.character);
        if (giver == nullptr || giver->rewardGiven || !analysis.CanMeet(rule.character)) {
            continue;
        }
        if (rule.effect == quest::FirstTalkEffect::kWieldsReward) {
            best = std::max(best, DamageOf(world.FindPickable(giver->reward)));
        } else {
            bonus = rules::kItSpecialistBonus;
        }
    }
    return WrappingAdd(best, bonus);
}

bool Beatable(const Enemy& robot, const QuestAnalysis& analysis) {
    return BestDamage(analysis) > 0 || analysis.CanHave(quest::kEmpGrenade) ||
           (robot.GetName() == quest::kDreadbot && analysis.CanHave(quest::kHackDex));
}

const Enemy* UnbeatableRobot(const Room& room, const QuestAnalysis& analysis) {
    return room.enemies.FindFirst(
        [&](const Enemy& robot) { return robot.hostile && !Beatable(robot, analysis); });
}

// The rooms of robots that nothing to be had can beat. Each room left aside
// may keep away what beats the robots of another, so the rooms are looked at
// again until no more are found.
std::set<const Room*> RoomsOfUnbeatableRobots() {
    std::set<const Room*> barred;
    for (;;) {
        QuestAnalysis analysis(barred);
        std::set<const Room*> found = barred;
        for (const auto& [name, room] : World::GetInstance().rooms) {
            if (room != Player::GetInstance().currentRoom &&
                UnbeatableRobot(*room, analysis) != nullptr) {
                found.insert(room);
            }
        }
        if (found == barred) {
            return barred;
        }
        barred = std::move(found);
    }
}

std::string WhyUnbeatable(const Enemy& robot) {
    std::string text = "no weapon to be had does it damage, and ";
    return text + (robot.GetName() == quest::kDreadbot
                       ? "neither an EMP Grenade nor a HackDex can be had"
                       : "no EMP Grenade can be had");
}

}  // namespace

StuckReason WhyNothingIsLeftToDo() {
    QuestAnalysis analysis;
    if (!analysis.EndingReachable()) {
        return {WalkthroughVerdict::kCannotWin,
                "the ending cannot be reached: " + analysis.WhyNoEnding().text};
    }
    std::set<const Room*> barred = RoomsOfUnbeatableRobots();
    QuestAnalysis withoutThem(barred);
    if (!barred.empty() && !withoutThem.EndingReachable()) {
        // The first by name of those that stand in the way.
        for (const auto& [name, room] : World::GetInstance().rooms) {
            if (barred.contains(room) && withoutThem.BesideEntered(*room)) {
                const Enemy& robot = *UnbeatableRobot(*room, withoutThem);
                return {WalkthroughVerdict::kCannotWin,
                        "the ending cannot be reached: the " + robot.GetName() + " in " +
                            Quoted(name) +
                            " stands in the way and cannot be beaten: " + WhyUnbeatable(robot)};
            }
        }
    }
    return {WalkthroughVerdict::kGaveUp, "no goal is left within reach"};
}
