#include "tools/quill-level/AutopilotVerdict.h"

#include <algorithm>
#include <set>
#include <vector>

#include "tools/quill-level/AutopilotFights.h"
#include "tools/quill-level/QuestAnalysis.h"
#include "world/Arsenal.h"
#include "world/FightRules.h"
#include "world/HackRules.h"
#include "world/LevelDiagnostics.h"
#include "world/Object.h"
#include "world/Player.h"
#include "world/Quest.h"
#include "world/Room.h"
#include "world/World.h"

namespace {

// The damages a shot can do with what can be had: the weapon in use, the
// Neutralizer, a weapon handed over to be wielded, each with the bonus of a
// first talk still to come as well.
std::vector<std::int32_t> DamagesToBeHad(const QuestAnalysis& analysis) {
    const World& world = World::GetInstance();
    std::vector<std::int32_t> damages = {DamageOf(Player::GetInstance().weapon)};
    const quest::Roles& roles = quest::TheStory().roles;
    if (!roles.swapWeapon.empty() && analysis.CanHave(roles.swapWeapon)) {
        damages.push_back(DamageOf(world.FindPickable(roles.swapWeapon)));
    }
    // The bonuses that help, all of them: each first talk may come first.
    std::int32_t bonus = 0;
    for (const quest::FirstTalk& rule : quest::TheStory().firstTalks) {
        const Friendly* giver = world.FindFriendly(rule.character);
        if (giver == nullptr || giver->rewardGiven || !analysis.CanMeet(rule.character)) {
            continue;
        }
        if (rule.effect == quest::FirstTalkEffect::kWieldsReward) {
            damages.push_back(DamageOf(world.FindPickable(giver->reward)));
        } else if (rule.bonus > 0) {
            bonus = rules::StrengthenedDamage(bonus, rule.bonus);
        }
    }
    if (bonus > 0) {
        for (std::size_t i = 0, weapons = damages.size(); i < weapons; ++i) {
            damages.push_back(rules::StrengthenedDamage(damages[i], bonus));
        }
    }
    return damages;
}

// What can be had to beat robots with, once for all the robots of a station.
Arsenal ArsenalToBeHad(const QuestAnalysis& analysis) {
    const quest::Roles& roles = quest::TheStory().roles;
    return {DamagesToBeHad(analysis), !roles.grenade.empty() && analysis.CanHave(roles.grenade),
            !roles.hackingTool.empty() && analysis.CanHave(roles.hackingTool)};
}

const Enemy* UnbeatableRobot(const Room& room, const Arsenal& arsenal) {
    return room.enemies.FindFirst(
        [&](const Enemy& robot) { return robot.hostile && !arsenal.Beats(robot); });
}

// The rooms of robots that nothing to be had can beat. Each room left aside
// may keep away what beats the robots of another, so the rooms are looked at
// again until no more are found.
std::set<const Room*> RoomsOfUnbeatableRobots() {
    std::set<const Room*> barred;
    for (;;) {
        const Arsenal arsenal = ArsenalToBeHad(QuestAnalysis(barred));
        std::set<const Room*> found = barred;
        for (const auto& [name, room] : World::GetInstance().rooms) {
            if (room != Player::GetInstance().currentRoom &&
                UnbeatableRobot(*room, arsenal) != nullptr) {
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
    return text + (rules::OutcomeOfHack(robot) == rules::HackOutcome::kDestroysItself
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
                const Enemy& robot = *UnbeatableRobot(*room, ArsenalToBeHad(withoutThem));
                return {WalkthroughVerdict::kCannotWin,
                        "the ending cannot be reached: the " + robot.GetName() + " in " +
                            Quoted(name) +
                            " stands in the way and cannot be beaten: " + WhyUnbeatable(robot)};
            }
        }
    }
    return {WalkthroughVerdict::kGaveUp, "no goal is left within reach"};
}
