#include "tools/quill-level/Autopilot.h"

#include <algorithm>
#include <optional>
#include <set>
#include <span>

#include "game/FreshGame.h"
#include "game/Game.h"
#include "game/ScriptedConsole.h"
#include "tools/quill-level/AutopilotFights.h"
#include "tools/quill-level/AutopilotVerdict.h"
#include "tools/quill-level/QuestAnalysis.h"
#include "tools/quill-level/QuestWording.h"
#include "tools/quill-level/RobotRuns.h"
#include "tools/quill-level/Routes.h"
#include "tools/quill-level/StationGraph.h"
#include "world/Arsenal.h"
#include "world/FightRules.h"
#include "world/HackRules.h"
#include "world/Object.h"
#include "world/Player.h"
#include "world/Quest.h"
#include "world/Room.h"
#include "world/World.h"

namespace {

// The command budget: the shipped station needs a few hundred commands, and a
// generated one about one for every two rooms.
constexpr int kBaseBudget = 5000;
constexpr int kBudgetPerRoom = 20;

// Ends the autopilot's game: thrown out of the game's loop through the console.
struct AutopilotStop {
    WalkthroughVerdict verdict;
    std::string reason;
};

const quest::Roles& Roles() {
    return quest::TheStory().roles;
}

// The healing item is taken outside a fight once it cannot be wasted.
float HealBelow() {
    return rules::kFullHealth - static_cast<float>(Roles().healing);
}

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

bool Among(const std::vector<std::string>& names, const std::string& name) {
    return std::ranges::find(names, name) != names.end();
}

bool SwitchesOnAConsole(const std::string& item) {
    return std::ranges::any_of(Roles().consoleLocks, [&](const quest::ConsoleLock& lock) {
        return item == lock.itemNeeded;
    });
}

std::string CommandLine(const std::string& verb, const std::string& argument) {
    return verb + " " + argument;
}

std::int32_t WeaponDamage() {
    return DamageOf(ThePlayer().weapon);
}

std::int32_t NeutralizerDamage() {
    return DamageOf(TheWorld().FindPickable(Roles().swapWeapon));
}

// What the player carries to beat robots with.
Arsenal ArsenalNow() {
    Arsenal arsenal{{WeaponDamage()}, Carries(Roles().grenade), Carries(Roles().hackingTool)};
    if (Carries(Roles().swapWeapon)) {
        arsenal.damages.push_back(NeutralizerDamage());
    }
    return arsenal;
}

FightGear GearNow() {
    return {ThePlayer().health, WeaponDamage(), Carries(Roles().hackingTool)};
}

RouteGear RouteGearNow() {
    return {GearNow(), CarriedCount(Roles().healingItem), ArsenalNow()};
}

class Autopilot {
public:
    explicit Autopilot(int maxCommandsGiven) : maxCommands(maxCommandsGiven) {}

    const std::vector<std::string>& Typed() const { return typed; }

    std::string NextLine() {
        if (!graph) {
            Begin();
        }
        if (static_cast<int>(typed.size()) >= budget) {
            throw AutopilotStop{WalkthroughVerdict::kGaveUp,
                                "no win within " + std::to_string(budget) + " commands"};
        }
        for (const std::string& item : ThePlayer().inventory) {
            owned.insert(item);
        }
        // The last command may have changed the robots where it was typed.
        robots->Forget(lastRoom);
        lastRoom = Here();
        robots->Forget(lastRoom);
        std::string line = ThePlayer().inCombat ? CombatMove() : MainMove();
        typed.push_back(line);
        return line;
    }

private:
    int maxCommands;
    int budget = 0;
    std::vector<std::string> typed;
    // Made at the first line, once the game has loaded the level.
    std::optional<StationGraph> graph;
    std::optional<RobotRuns> robots;
    std::optional<RouteFinder> finder;
    // The room of the last command typed.
    int lastRoom = -1;
    // The key cards of the rooms locked at the start.
    std::set<std::string> keyCards;
    // Everything ever carried: what a knock-out leaves behind is fetched again.
    std::set<std::string> owned;
    // The way to the goal chosen, followed a step at a time while nothing
    // else is done; the next step is taken from the room it starts in.
    std::vector<const StationGraph::Way*> route;
    std::size_t nextStep = 0;
    int routeAt = -1;
    // PainKillers are fetched only for a fight ahead that needs them. The
    // rooms of robots already weighed up are not weighed again until a fight.
    int painKillersWanted = 0;
    std::set<int> fightsWeighed;
    // The rooms the player can get to, worked out once for each command at most.
    std::vector<char> reachable;
    std::size_t reachableAt = SIZE_MAX;

    void Begin() {
        graph.emplace(TheWorld());
        robots.emplace(*graph);
        finder.emplace(*graph, *robots);
        budget = maxCommands > 0 ? maxCommands : CommandBudget(graph->Size());
        for (const auto& [name, room] : TheWorld().rooms) {
            if (room->locked) {
                keyCards.emplace(room->keycard);
            }
        }
    }

    int Here() const { return graph->IndexOf(ThePlayer().currentRoom); }

    void ForgetRoute() {
        route.clear();
        nextStep = 0;
    }

    std::string CombatMove() {
        ForgetRoute();
        painKillersWanted = 0;
        fightsWeighed.clear();
        Room& room = *ThePlayer().currentRoom;
        if (Carries(Roles().swapWeapon) && NeutralizerDamage() > WeaponDamage()) {
            return CommandLine("Use", Roles().swapWeapon);
        }
        const Enemy* dreadbot = room.FirstEnemy(quest::kDreadbot);
        if (dreadbot != nullptr && rules::HackDestroys(*dreadbot, Carries(Roles().hackingTool))) {
            return CommandLine("Hack", quest::kDreadbot);
        }
        const Enemy* hostile = room.enemies.FirstHostile();
        if (hostile == nullptr) {
            return CommandLine(
                "List", quest::kInventoryWord);  // Nothing to fight: any command ends the prompt.
        }
        const std::string kind = hostile->GetName();
        if (room.KindOf(kind) == RoomThing::Pickable) {
            return "Take " + kind;  // An item of the same name would take the shot.
        }
        return MoveAgainst(room, *room.FirstEnemy(kind));
    }

    // Against the robot that fights the player: weaken it by a hack, throw
    // an EMP Grenade at a fight that is lost, heal before an answer that
    // would knock the player out, or shoot.
    static std::string MoveAgainst(const Room& room, const Enemy& robot) {
        const std::string& kind = robot.GetName();
        if (Carries(Roles().hackingTool) &&
            rules::OutcomeOfHack(robot) == rules::HackOutcome::kWeakened) {
            return CommandLine("Hack", kind);
        }
        const float health = ThePlayer().health;
        const int painKillers = CarriedCount(Roles().healingItem);
        if (!WinsNow(health, painKillers, robot, WeaponDamage())) {
            if (Carries(Roles().grenade)) {
                return CommandLine("Use", Roles().grenade);
            }
            if (room.pickables.contains(Roles().grenade)) {
                return CommandLine("Take", Roles().grenade);  // Taking works in a fight as well.
            }
        }
        std::optional<int> needed = PainKillersToSurvive(health, robot.attack);
        bool survivesTheShot =
            rules::RobotStands(rules::RobotHealthAfterShot(robot.health, WeaponDamage()));
        if (survivesTheShot && needed && *needed > 0 && *needed <= painKillers) {
            return CommandLine("Use", Roles().healingItem);
        }
        // Even a lost fight wounds the robot for good; the next one is shorter.
        return "Attack " + kind;
    }

    std::string MainMove() {
        if (std::optional<std::string> move = MoveHere()) {
            ForgetRoute();
            return *move;
        }
        // Each turn round either weighs up a new room of robots or drops the
        // wish for PainKillers, so it ends.
        for (;;) {
            if (std::optional<std::string> step = FollowRoute()) {
                return *step;
            }
            if (PlanRoute()) {
                continue;
            }
            if (painKillersWanted == 0) {
                break;
            }
            painKillersWanted = 0;
        }
        StuckReason why = WhyNothingIsLeftToDo();
        throw AutopilotStop{why.verdict, why.reason};
    }

    std::optional<std::string> MoveHere() {
        Player& player = ThePlayer();
        const Room& room = *player.currentRoom;
        if (player.health <= HealBelow() && Carries(Roles().healingItem)) {
            return CommandLine("Use", Roles().healingItem);
        }
        if (Carries(Roles().swapWeapon) && NeutralizerDamage() > WeaponDamage()) {
            return CommandLine("Use", Roles().swapWeapon);
        }
        for (const auto& [item, count] : room.pickables) {
            if (Wanted(item)) {
                return "Take " + item;
            }
        }
        for (const auto& [name, character] : room.friendlies) {
            if (WantsTalk(name) && Approachable(room, name, RoomThing::Friendly)) {
                return HiddenByAnItem(room, name) ? "Take " + name : "Talk " + name;
            }
        }
        for (const auto& [name, one] : room.specials) {
            if (WantsActivation(name) && Approachable(room, name, RoomThing::Special)) {
                return HiddenByAnItem(room, name) ? "Take " + name : "Activate " + name;
            }
        }
        return std::nullopt;
    }

    // The next step of the route, unless something put the player elsewhere
    // or the room ahead holds a fight to get PainKillers for first.
    std::optional<std::string> FollowRoute() {
        if (nextStep >= route.size() || Here() != routeAt) {
            return std::nullopt;
        }
        const StationGraph::Way& way = *route[nextStep];
        if (!Passable(way.to, *ThePlayer().currentRoom, *graph, *robots, ArsenalNow()) ||
            FetchPainKillersFor(way.to)) {
            ForgetRoute();
            return std::nullopt;
        }
        ++nextStep;
        routeAt = way.to;
        return "Go " + std::string(*way.direction);
    }

    // The way to the nearest room with something to do; while PainKillers
    // are wanted, to the nearest that has one.
    bool PlanRoute() {
        route = finder->Find(Here(), RouteGearNow(), [this](const Room& room) {
            return painKillersWanted > 0 ? room.pickables.contains(Roles().healingItem)
                                         : HasGoal(room);
        });
        nextStep = 0;
        routeAt = Here();
        return !route.empty();
    }

    // Whether to fetch PainKillers before entering the room: its fights can
    // be won without a knock-out with more of them than the player carries.
    bool FetchPainKillersFor(int room) {
        if (!fightsWeighed.insert(room).second || Carries(Roles().grenade)) {
            return false;
        }
        std::optional<int> needed = PainKillersForRoom(graph->RoomAt(room), GearNow());
        if (!needed || *needed <= CarriedCount(Roles().healingItem)) {
            return false;
        }
        painKillersWanted = *needed;
        return true;
    }

    // The game looks a name up in a room as an item first, then as a robot, a
    // character and a console: an item of the same name is taken out of the
    // way first; behind a robot of that name, the thing cannot be reached.
    static bool HiddenByAnItem(const Room& room, const std::string& name) {
        return room.KindOf(name) == RoomThing::Pickable;
    }
    static bool Approachable(const Room& room, const std::string& name, RoomThing kind) {
        return room.KindOf(name) == kind || HiddenByAnItem(room, name);
    }

    bool Wanted(const std::string& item) const {
        if (!Typeable(item) || TheWorld().FindPickable(item) == nullptr) {
            return false;
        }
        if (item == Roles().healingItem) {
            return CarriedCount(item) < painKillersWanted;
        }
        if (Carries(item)) {
            return false;
        }
        if (const quest::Step* step = quest::TheStory().StepTaking(item)) {
            const Friendly* character = TheWorld().FindFriendly(step->character);
            return character != nullptr && !character->questDone && StepWanted(*step);
        }
        return item == Roles().grenade || item == Roles().swapWeapon ||
               item == Roles().hackingTool || SwitchesOnAConsole(item) || owned.contains(item) ||
               keyCards.contains(item);
    }

    // A step is worth doing for the ending, or for a gift not yet had: a
    // level whose rewards hand the gift out lets the player skip the step.
    bool StepWanted(const quest::Step& step) const {
        return step.endsGame || step.itemGiven.empty() || !owned.contains(step.itemGiven);
    }

    bool NeededByAWantedStep(const std::string& console) const {
        return std::ranges::any_of(quest::TheStory().steps, [&](const quest::Step& step) {
            return Among(step.consolesActivated, console) && StepWanted(step);
        });
    }

    bool StandsWithinReach(const std::string& character) {
        if (reachableAt != typed.size()) {
            reachable = Reachable();
            reachableAt = typed.size();
        }
        return std::ranges::any_of(graph->RoomsWithCharacter(character),
                                   [&](int room) { return reachable[room] != 0; });
    }

    // A character is talked to for its reward when that is wanted, for what
    // the first talk does, and for its step of the quest once it is ready.
    bool WantsTalk(const std::string& name) {
        const Friendly* character = TheWorld().FindFriendly(name);
        if (character == nullptr || !Typeable(name)) {
            return false;
        }
        const quest::Step* step = quest::TheStory().StepOf(name);
        bool stepReady = step != nullptr && !character->questDone && StepWanted(*step) &&
                         quest::StepReady(ThePlayer(), *step);
        if (character->rewardGiven) {
            return stepReady;
        }
        if (const quest::FirstTalk* rule = quest::TheStory().FirstTalkOf(name)) {
            return rule->effect != quest::FirstTalkEffect::kStrengthensWeapon ||
                   !BetterWeaponWithinReach();
        }
        return stepReady || Wanted(character->reward);
    }

    // A weapon handed over at a first talk still to come: the bonus to the
    // weapon in use waits for it.
    bool BetterWeaponWithinReach() {
        return std::ranges::any_of(quest::TheStory().firstTalks, [&](const quest::FirstTalk& rule) {
            const Friendly* giver = TheWorld().FindFriendly(rule.character);
            return rule.effect == quest::FirstTalkEffect::kWieldsReward && giver != nullptr &&
                   !giver->rewardGiven && StandsWithinReach(rule.character);
        });
    }

    bool WantsActivation(const std::string& console) const {
        if (!Typeable(console) || TheWorld().FindSpecial(console) == nullptr ||
            quest::IsActivated(console)) {
            return false;
        }
        const char* needed = quest::TheStory().ItemToActivate(console);
        return NeededByAWantedStep(console) && (needed == nullptr || Carries(needed));
    }

    bool HasGoal(const Room& room) {
        return std::ranges::any_of(room.pickables,
                                   [&](const auto& item) { return Wanted(item.first); }) ||
               std::ranges::any_of(room.friendlies,
                                   [&](const auto& who) {
                                       return WantsTalk(who.first) &&
                                              Approachable(room, who.first, RoomThing::Friendly);
                                   }) ||
               std::ranges::any_of(room.specials, [&](const auto& what) {
                   return WantsActivation(what.first) &&
                          Approachable(room, what.first, RoomThing::Special);
               });
    }

    std::vector<char> Reachable() {
        const Arsenal arsenal = ArsenalNow();
        return graph->Reached(Here(), [&](int from, const StationGraph::Way& way) {
            return Typeable(std::string(*way.direction)) &&
                   Passable(way.to, graph->RoomAt(from), *graph, *robots, arsenal);
        });
    }
};

// The steps whose character stands in a room of the World that the player
// can get to, and has not done them: a step that can never be done is not one
// a player may skip (check names it as an error).
std::vector<std::string> StepsNotDone() {
    const QuestAnalysis reach;
    std::vector<std::string> steps;
    for (const quest::Step& step : quest::TheStory().steps) {
        const Friendly* character = TheWorld().FindFriendly(step.character);
        if (step.endsGame || character == nullptr || character->questDone) {
            continue;
        }
        bool stands = std::ranges::any_of(TheWorld().rooms, [&](const auto& room) {
            return room.second->friendlies.contains(step.character);
        });
        if (stands && reach.CanMeet(step.character)) {
            steps.push_back(StepName(step));
        }
    }
    return steps;
}

// The autopilot's console: it notes that the story's ending played.
class AutopilotConsole : public ScriptedConsole {
public:
    bool storyEnded = false;
    void StoryEnded() override { storyEnded = true; }
};

// Plays the level in a fresh game until the autopilot stops it or the game
// ends; the output left is taken before the game is forgotten.
template <typename TakeOutput>
WalkthroughResult PlayToTheEnd(ScriptedConsole& console, const std::string& levelPath,
                               const tinyxml2::XMLDocument& level, TakeOutput takeOutput) {
    WalkthroughResult result;
    FreshGame game(console);
    try {
        Game::GetInstance().Initialize(levelPath, level);
        Game::GetInstance().Run();
    } catch (const AutopilotStop& stop) {
        result.verdict = stop.verdict;
        result.reason = stop.reason;
    } catch (const GameEnded& ended) {
        result.verdict = WalkthroughVerdict::kGaveUp;
        result.reason = "the game ended with exit status " + std::to_string(ended.exitStatus);
    }
    takeOutput();
    if (result.verdict == WalkthroughVerdict::kWon) {
        result.skippedSteps = StepsNotDone();
    }
    return result;
}

}  // namespace

int CommandBudget(int rooms) {
    return kBaseBudget + kBudgetPerRoom * rooms;
}

WalkthroughResult PlayWalkthrough(const std::string& levelPath, const tinyxml2::XMLDocument& level,
                                  const WalkthroughOptions& options) {
    Autopilot pilot(options.maxCommands);
    std::ostream* echo = options.gameOutput;
    // The autopilot reads what the game wrote before it types each line;
    // pauses are skipped.
    AutopilotConsole console;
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
        takeOutput();
        if (console.storyEnded) {
            throw AutopilotStop{WalkthroughVerdict::kWon, ""};
        }
        return pilot.NextLine();
    });
    WalkthroughResult result = PlayToTheEnd(console, levelPath, level, takeOutput);
    result.commands = pilot.Typed();
    return result;
}
