#include "tools/quill-level/Autopilot.h"

#include <algorithm>
#include <map>
#include <optional>
#include <queue>
#include <set>
#include <span>
#include <sstream>

#include "game/FreshGame.h"
#include "game/Game.h"
#include "game/ScriptedConsole.h"
#include "tools/quill-level/QuestAnalysis.h"
#include "world/Object.h"
#include "world/Player.h"
#include "world/Room.h"
#include "world/World.h"

namespace {

// A PainKiller is taken outside a fight once it cannot be wasted.
constexpr float kHealBelow = rules::kFullHealth - rules::kPainKillerHealing;
// Path costs: a room with a robot that may knock the player out is worth a detour.
constexpr int kStepCost = 1;
constexpr int kFightCost = 3;
constexpr int kLosingFightCost = 25;

// Ends the autopilot's game: thrown out of the game's loop through the console.
struct AutopilotStop {
    bool won = false;
    std::string reason;
};

Player& ThePlayer() {
    return Player::GetInstance();
}
World& TheWorld() {
    return World::GetInstance();
}

bool Carries(const std::string& item) {
    return ThePlayer().FindItem(item) != nullptr;
}

int CarriedCount(const std::string& item) {
    if (!Carries(item)) {
        return 0;
    }
    return static_cast<int>(std::ranges::count(ThePlayer().inventory, item));
}

bool Among(std::span<const char* const> names, const std::string& name) {
    return std::ranges::any_of(names, [&](const char* one) { return name == one; });
}

// The step that takes this item from the player; none when no step does.
const quest::Step* StepTaking(const std::string& item) {
    auto step = std::ranges::find_if(
        quest::kSteps, [&](const quest::Step& one) { return Among(one.itemsTaken, item); });
    return step == quest::kSteps.end() ? nullptr : &*step;
}

bool NeededByAStep(const std::string& console) {
    return std::ranges::any_of(quest::kSteps, [&](const quest::Step& step) {
        return Among(step.consolesActivated, console);
    });
}

bool SwitchesOnAConsole(const std::string& item) {
    return std::ranges::any_of(quest::kConsoleLocks, [&](const quest::ConsoleLock& lock) {
        return item == lock.itemNeeded;
    });
}

std::string CommandLine(const std::string& verb, const std::string& argument) {
    return verb + " " + argument;
}

bool Typeable(const std::string& name) {
    return name.find_first_of("\r\n") == std::string::npos;
}

std::int32_t WeaponDamage() {
    return DamageOf(ThePlayer().weapon);
}

std::int32_t NeutralizerDamage() {
    return DamageOf(TheWorld().FindPickable(quest::kNeutralizer));
}

bool IsActivated(const std::string& console) {
    const Special* special = TheWorld().FindSpecial(console);
    return special != nullptr && special->activated;
}

// How many PainKillers lift the health above the robot's attack; none when
// even full health would not.
std::optional<int> PainKillersToSurvive(float health, std::int32_t attack) {
    if (rules::kFullHealth <= static_cast<float>(attack)) {
        return std::nullopt;
    }
    int needed = 0;
    for (; health <= static_cast<float>(attack); ++needed) {
        health = std::min(health + rules::kPainKillerHealing, rules::kFullHealth);
    }
    return needed;
}

// Whether a fight against this robot is won without a knock-out, taking
// PainKillers when its answer would knock the player out.
bool WinsNow(float health, int painKillers, const Enemy& robot, std::int32_t damage) {
    if (damage <= 0) {
        return false;
    }
    std::int64_t robotHealth = robot.health;
    for (;;) {
        if (robotHealth - damage <= 0) {
            return true;
        }
        std::optional<int> needed = PainKillersToSurvive(health, robot.attack);
        if (!needed || *needed > painKillers) {
            return false;
        }
        for (int i = 0; i < *needed; ++i) {
            health = std::min(health + rules::kPainKillerHealing, rules::kFullHealth);
        }
        painKillers -= *needed;
        health -= static_cast<float>(robot.attack);
        robotHealth -= damage;
    }
}

// A robot that nothing the player carries can ever bring down.
bool Unbeatable(const Enemy& robot) {
    if (std::max(WeaponDamage(), Carries(quest::kNeutralizer) ? NeutralizerDamage() : 0) > 0) {
        return false;
    }
    if (robot.GetName() == quest::kDreadbot && Carries(quest::kHackDex)) {
        return false;
    }
    return !Carries(quest::kEmpGrenade);
}

const Enemy* FirstHostile(const Room& room) {
    return room.enemies.FindFirst([](const Enemy& robot) { return robot.hostile; });
}

const Enemy* UnbeatableRobot(const Room& room) {
    return room.enemies.FindFirst(
        [](const Enemy& robot) { return robot.hostile && Unbeatable(robot); });
}

int FightCost(const Room& room) {
    int cost = 0;
    room.enemies.ForEach([&](const Enemy& robot) {
        if (!robot.hostile) {
            return;
        }
        bool easy =
            (robot.GetName() == quest::kDreadbot && Carries(quest::kHackDex)) ||
            WinsNow(ThePlayer().health, CarriedCount(quest::kPainKiller), robot, WeaponDamage());
        cost += easy ? kFightCost : kLosingFightCost;
    });
    return cost;
}

class Autopilot {
public:
    explicit Autopilot(int maxCommands) : maxCommands(maxCommands) {}

    const std::vector<std::string>& Typed() const { return typed; }

    std::string NextLine() {
        if (static_cast<int>(typed.size()) >= maxCommands) {
            throw AutopilotStop{false,
                                "no win within " + std::to_string(maxCommands) + " commands"};
        }
        for (const std::string& item : ThePlayer().inventory) {
            owned.insert(item);
        }
        std::string line = ThePlayer().inCombat ? CombatMove() : MainMove();
        typed.push_back(line);
        return line;
    }

private:
    int maxCommands;
    std::vector<std::string> typed;
    // Everything ever carried: what a knock-out leaves behind is fetched again.
    std::set<std::string> owned;
    std::set<const Room*> reachable;

    std::string CombatMove() {
        Room& room = *ThePlayer().currentRoom;
        if (Carries(quest::kNeutralizer) && NeutralizerDamage() > WeaponDamage()) {
            return CommandLine("Use", quest::kNeutralizer);
        }
        if (Carries(quest::kHackDex) && room.FirstEnemy(quest::kDreadbot) != nullptr) {
            return CommandLine("Hack", quest::kDreadbot);
        }
        const Enemy* hostile = FirstHostile(room);
        if (hostile == nullptr) {
            return CommandLine(
                "List", quest::kInventoryWord);  // Nothing to fight: any command ends the prompt.
        }
        const std::string kind = hostile->GetName();
        if (room.KindOf(kind) == "pickable") {
            return "Take " + kind;  // An item of the same name would take the shot.
        }
        const Enemy& robot = *room.FirstEnemy(kind);
        if (kind == quest::kMortroid && Carries(quest::kHackDex) && !robot.hacked) {
            return CommandLine("Hack", quest::kMortroid);
        }
        const float health = ThePlayer().health;
        const int painKillers = CarriedCount(quest::kPainKiller);
        if (!WinsNow(health, painKillers, robot, WeaponDamage())) {
            if (Carries(quest::kEmpGrenade)) {
                return CommandLine("Use", quest::kEmpGrenade);
            }
            if (room.pickables.contains(quest::kEmpGrenade)) {
                return CommandLine("Take", quest::kEmpGrenade);  // Taking works in a fight as well.
            }
        }
        std::optional<int> needed = PainKillersToSurvive(health, robot.attack);
        bool survivesTheShot = static_cast<std::int64_t>(robot.health) - WeaponDamage() > 0;
        if (survivesTheShot && needed && *needed > 0 && *needed <= painKillers) {
            return CommandLine("Use", quest::kPainKiller);
        }
        // Even a lost fight wounds the robot for good; the next one is shorter.
        return "Attack " + kind;
    }

    std::string MainMove() {
        reachable = Reachable();
        if (std::optional<std::string> move = MoveHere()) {
            return *move;
        }
        if (std::optional<std::string> step = StepTowardsGoal()) {
            return *step;
        }
        throw AutopilotStop{false, WhyStuck()};
    }

    std::optional<std::string> MoveHere() {
        Player& player = ThePlayer();
        const Room& room = *player.currentRoom;
        if (player.health <= kHealBelow && Carries(quest::kPainKiller)) {
            return CommandLine("Use", quest::kPainKiller);
        }
        if (Carries(quest::kNeutralizer) && NeutralizerDamage() > WeaponDamage()) {
            return CommandLine("Use", quest::kNeutralizer);
        }
        for (const auto& [item, count] : room.pickables) {
            if (Wanted(item)) {
                return "Take " + item;
            }
        }
        for (const auto& [name, character] : room.friendlies) {
            if (WantsTalk(name) && Approachable(room, name, "friendly")) {
                return HiddenByAnItem(room, name) ? "Take " + name : "Talk " + name;
            }
        }
        for (const auto& [name, one] : room.specials) {
            if (WantsActivation(name) && Approachable(room, name, "special")) {
                return HiddenByAnItem(room, name) ? "Take " + name : "Activate " + name;
            }
        }
        return std::nullopt;
    }

    // The game looks a name up in a room as an item first, then as a robot, a
    // character and a console: an item of the same name is taken out of the
    // way first; behind a robot of that name, the thing cannot be reached.
    static bool HiddenByAnItem(const Room& room, const std::string& name) {
        return room.KindOf(name) == "pickable";
    }
    static bool Approachable(const Room& room, const std::string& name, const char* kind) {
        return room.KindOf(name) == kind || HiddenByAnItem(room, name);
    }

    bool Wanted(const std::string& item) const {
        if (!Typeable(item) || TheWorld().FindPickable(item) == nullptr) {
            return false;
        }
        if (item == quest::kPainKiller || item == quest::kEmpGrenade) {
            return true;
        }
        if (Carries(item)) {
            return false;
        }
        if (const quest::Step* step = StepTaking(item)) {
            const Friendly* character = TheWorld().FindFriendly(step->character);
            return character != nullptr && !character->questDone;
        }
        if (item == quest::kNeutralizer || item == quest::kHackDex || SwitchesOnAConsole(item) ||
            owned.contains(item)) {
            return true;
        }
        return std::ranges::any_of(TheWorld().rooms, [&](const auto& entry) {
            return entry.second->locked && entry.second->keycard == item;
        });
    }

    bool StandsWithinReach(const std::string& character) const {
        return std::ranges::any_of(QuestAnalysis::RoomsWithCharacter(character),
                                   [&](const Room* room) { return reachable.contains(room); });
    }

    bool WantsTalk(const std::string& name) const {
        const Friendly* character = TheWorld().FindFriendly(name);
        if (character == nullptr || !Typeable(name)) {
            return false;
        }
        if (!character->rewardGiven) {
            const quest::FirstTalkEffect* effect = quest::FirstTalkEffectOf(name);
            return effect == nullptr || *effect != quest::FirstTalkEffect::kStrengthensWeapon ||
                   !BetterWeaponWithinReach();
        }
        if (character->questDone) {
            return false;
        }
        const quest::Step* step = quest::StepOf(name);
        return step != nullptr &&
               std::ranges::all_of(step->itemsTaken,
                                   [](const char* item) { return Carries(item); }) &&
               std::ranges::all_of(step->consolesActivated,
                                   [](const char* console) { return IsActivated(console); });
    }

    // A weapon handed over at a first talk still to come: the bonus to the
    // weapon in use waits for it.
    bool BetterWeaponWithinReach() const {
        return std::ranges::any_of(quest::kFirstTalks, [&](const quest::FirstTalk& rule) {
            const Friendly* giver = TheWorld().FindFriendly(rule.character);
            return rule.effect == quest::FirstTalkEffect::kWieldsReward && giver != nullptr &&
                   !giver->rewardGiven && StandsWithinReach(rule.character);
        });
    }

    bool WantsActivation(const std::string& console) const {
        if (!Typeable(console) || TheWorld().FindSpecial(console) == nullptr ||
            IsActivated(console)) {
            return false;
        }
        const char* needed = quest::ItemToActivate(console);
        return NeededByAStep(console) && (needed == nullptr || Carries(needed));
    }

    bool HasGoal(const Room& room) const {
        return std::ranges::any_of(room.pickables,
                                   [&](const auto& item) { return Wanted(item.first); }) ||
               std::ranges::any_of(room.friendlies,
                                   [&](const auto& who) {
                                       return WantsTalk(who.first) &&
                                              Approachable(room, who.first, "friendly");
                                   }) ||
               std::ranges::any_of(room.specials, [&](const auto& what) {
                   return WantsActivation(what.first) && Approachable(room, what.first, "special");
               });
    }

    // The room a way leads to, when the player may go there now.
    static const Room* Passable(const std::string& target, const Room& from) {
        const Room* next = TheWorld().FindRoom(target);
        if (next == nullptr || next == &from) {
            return nullptr;
        }
        if (next->locked && !Carries(next->keycard)) {
            return nullptr;
        }
        return UnbeatableRobot(*next) == nullptr ? next : nullptr;
    }

    std::set<const Room*> Reachable() const {
        const Room* here = ThePlayer().currentRoom;
        std::set<const Room*> seen = {here};
        std::vector<const Room*> queue = {here};
        while (!queue.empty()) {
            const Room* room = queue.back();
            queue.pop_back();
            for (const auto& [direction, target] : room->waypoints) {
                const Room* next = Passable(target, *room);
                if (next != nullptr && Typeable(direction) && seen.insert(next).second) {
                    queue.push_back(next);
                }
            }
        }
        return seen;
    }

    // The first step towards the cheapest room with something to do.
    std::optional<std::string> StepTowardsGoal() const {
        using Entry = std::pair<int, std::size_t>;  // cost, order of discovery
        const Room* here = ThePlayer().currentRoom;
        std::vector<const Room*> rooms = {here};
        std::vector<std::string> firstStep = {""};
        std::map<const Room*, int> cost = {{here, 0}};
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
        queue.push({0, 0});
        std::set<const Room*> done;
        while (!queue.empty()) {
            auto [distance, index] = queue.top();
            queue.pop();
            const Room* room = rooms[index];
            if (!done.insert(room).second) {
                continue;
            }
            if (room != here && HasGoal(*room)) {
                return "Go " + firstStep[index];
            }
            for (const auto& [direction, target] : room->waypoints) {
                const Room* next = Passable(target, *room);
                if (next == nullptr || !Typeable(direction) || done.contains(next)) {
                    continue;
                }
                int through = distance + kStepCost + FightCost(*next);
                auto known = cost.find(next);
                if (known != cost.end() && known->second <= through) {
                    continue;
                }
                cost[next] = through;
                rooms.push_back(next);
                firstStep.push_back(room == here ? direction : firstStep[index]);
                queue.push({through, rooms.size() - 1});
            }
        }
        return std::nullopt;
    }

    std::string WhyStuck() const {
        QuestAnalysis analysis;
        if (!analysis.EndingReachable()) {
            return "the ending cannot be reached: " + analysis.WhyNoEnding().text;
        }
        for (const auto& [name, room] : TheWorld().rooms) {
            if (const Enemy* robot = UnbeatableRobot(*room)) {
                return "the " + robot->GetName() + " in \"" + name + "\" cannot be beaten: the " +
                       ThePlayer().WeaponName() + " does no damage";
            }
        }
        return "no goal is left within reach";
    }
};

}  // namespace

WalkthroughResult PlayWalkthrough(const std::string& levelPath, const WalkthroughOptions& options) {
    Autopilot pilot(options.maxCommands);
    std::ostream* echo = options.gameOutput;
    // The autopilot reads what the game wrote before it types each line;
    // pauses are skipped.
    ScriptedConsole console;
    console.MarkNothing();
    console.echoInput = echo != nullptr;
    auto takeOutput = [&] {
        std::string shown = console.TakeOutput();
        if (echo != nullptr) {
            *echo << shown;
        }
        return shown;
    };
    console.ReadFrom([&]() -> std::optional<std::string> {
        if (takeOutput().find(quest::EndingStep().text) != std::string::npos) {
            throw AutopilotStop{true, ""};
        }
        return pilot.NextLine();
    });
    WalkthroughResult result;
    {
        FreshGame game(console);
        try {
            Game::GetInstance().InitializeWithLevel(levelPath);
            Game::GetInstance().Run();
        } catch (const AutopilotStop& stop) {
            result.won = stop.won;
            result.reason = stop.reason;
        } catch (const GameEnded& ended) {
            result.reason = "the game ended with exit status " + std::to_string(ended.exitStatus);
        }
        takeOutput();
    }
    result.commands = pilot.Typed();
    return result;
}
