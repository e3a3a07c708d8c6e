#include "tools/quill-level/LevelWarnings.h"

#include <algorithm>
#include <map>
#include <set>
#include <span>

#include "tools/quill-level/QuestAnalysis.h"
#include "tools/quill-level/QuestWording.h"
#include "world/LevelDiagnostics.h"
#include "world/LevelFormat.h"
#include "world/Object.h"
#include "world/Player.h"
#include "world/Room.h"
#include "world/Wording.h"
#include "world/World.h"

namespace {

// "weapon, firstAid, electronic and special".
std::string ItemTypes() {
    std::vector<const char*> types;
    for (const ItemKindEntry& kind : ItemKinds()) {
        types.push_back(kind.type);
    }
    return JoinedList(types, "and");
}

class WarningFinder {
public:
    explicit WarningFinder(const LevelLines& linesGiven) : lines(linesGiven) {
        for (const auto& [name, room] : world.rooms) {
            for (const auto& [item, count] : room->pickables) {
                itemsLying.insert(item);
            }
            for (const auto& [character, record] : room->friendlies) {
                charactersStanding.insert(character);
            }
            for (const auto& [console, one] : room->specials) {
                consolesStanding.insert(console);
            }
        }
        for (const auto& [name, character] : world.friendlies) {
            if (StandsSomewhere(name)) {
                rewardsHandedOut.insert(character->reward);
            }
        }
    }

    std::vector<LevelProblem> Find() {
        FindRoomsOutOfReach();
        FindOddWays();
        FindItemsNeverInTheGame();
        FindCharactersAndConsolesStandingNowhere();
        FindNamesHidingOthers();
        FindLocksThatNeverOpen();
        FindBrokenStory();
        std::ranges::stable_sort(findings, {}, &LevelProblem::line);
        return std::move(findings);
    }

private:
    const LevelLines& lines;
    const World& world = World::GetInstance();
    const Room* start = Player::GetInstance().startRoom;
    QuestAnalysis analysis;
    std::vector<LevelProblem> findings;
    // What lies, stands or is handed out in some room, gathered once: asking
    // every room about each name made a large station take minutes.
    std::set<std::string> itemsLying;
    std::set<std::string> charactersStanding;
    std::set<std::string> consolesStanding;
    std::set<std::string> rewardsHandedOut;

    void Warn(int line, std::string message) { findings.push_back({line, std::move(message)}); }
    // A warning about a way, its caret under the way's direction.
    void WarnAtWay(const Room& room, std::string_view direction, std::string message) {
        LevelProblem problem{lines.WayLine(room.name, direction), std::move(message)};
        problem.tag = levelfile::kRoom;
        problem.attribute = levelfile::kDirection;
        problem.attributeValue = std::string(direction);
        findings.push_back(std::move(problem));
    }
    void Fail(int line, std::string message) {
        LevelProblem problem{line, std::move(message)};
        problem.fails = true;
        findings.push_back(std::move(problem));
    }

    void FindRoomsOutOfReach() {
        for (const auto& [name, room] : world.rooms) {
            if (!analysis.LinkedByWays(room)) {
                Warn(lines.RoomLine(name), "the room " + Quoted(name) +
                                               " cannot be reached from the start room " +
                                               Quoted(start->name));
            }
        }
    }

    // A way counts as mirrored when the room it leads to has a way back, in
    // whatever direction: stations bend, and "Up" may well come back "West".
    void FindOddWays() {
        const StationGraph& graph = analysis.Graph();
        for (int index = 0; index < graph.Size(); ++index) {
            const Room& room = graph.RoomAt(index);
            if (world.FindRoom(room.name) != &room) {
                continue;  // A start room that a later room of its name replaced: said as such.
            }
            // The graph keeps the ways that lead to a room, in the same order.
            std::span<const StationGraph::Way> resolved = graph.WaysFrom(index);
            auto next = resolved.begin();
            for (const auto& [direction, target] : room.waypoints) {
                if (next != resolved.end() && next->direction == &direction) {
                    int to = (next++)->to;
                    if (to == index) {
                        WarnAtWay(room, direction,
                                  "the way " + std::string(direction) + " from " +
                                      Quoted(room.name) + " leads back into " + Quoted(room.name) +
                                      ": Go " + std::string(direction) +
                                      " shows the room again as if the player had moved");
                    } else if (!graph.HasWay(to, index)) {
                        WarnAtWay(room, direction,
                                  "the way " + std::string(direction) + " from " +
                                      Quoted(room.name) + " to " + Quoted(target) +
                                      " has no way back");
                    }
                } else if (target != levelfile::kNowhere) {
                    WarnAtWay(room, direction,
                              "the way " + std::string(direction) + " from " + Quoted(room.name) +
                                  " leads to " + Quoted(target) +
                                  ", which is no room of the level");
                }
            }
        }
    }

    bool StandsSomewhere(const std::string& character) const {
        return charactersStanding.contains(character);
    }

    bool HandedOut(const std::string& item) const {
        if (rewardsHandedOut.contains(item)) {
            return true;
        }
        const quest::Step* step = quest::TheStory().StepGiving(item);
        return step != nullptr && StandsSomewhere(step->character);
    }

    void FindItemsNeverInTheGame() {
        for (const LevelLines::SkippedItem& skipped : lines.skippedItems) {
            Warn(skipped.line, "the item " + Quoted(skipped.name) + " of type " +
                                   Quoted(skipped.type) +
                                   " is left out of the game: the types are " + ItemTypes());
        }
        for (const auto& [name, item] : world.pickables) {
            if (name != quest::TheStory().roles.startingWeapon && !itemsLying.contains(name) &&
                !HandedOut(name)) {
                Warn(lines.ItemLine(name), "the item " + Quoted(name) +
                                               " is never in the game: no room holds it and no "
                                               "one hands it out");
            }
        }
    }

    void FindCharactersAndConsolesStandingNowhere() {
        for (const auto& [name, character] : world.friendlies) {
            if (!StandsSomewhere(name)) {
                Warn(lines.CharacterLine(name),
                     "the character " + Quoted(name) + " stands in no room");
            }
            if (world.FindPickable(character->reward) == nullptr) {
                Warn(lines.CharacterLine(name), "the reward " + Quoted(character->reward) + " of " +
                                                    Quoted(name) + " is no item of the level");
            }
        }
        for (const auto& [name, console] : world.specials) {
            if (!consolesStanding.contains(name)) {
                Warn(lines.ConsoleLine(name), "the console " + Quoted(name) + " stands in no room");
            }
        }
    }

    // The game asks what a name is in a room in a fixed order: item, robot,
    // character, console. A thing behind another of the same name cannot be
    // talked to, attacked or activated while the other is there.
    void FindNamesHidingOthers() {
        for (const auto& [roomName, room] : world.rooms) {
            if (room->pickables.size() + room->enemies.ByKind().size() + room->friendlies.size() +
                    room->specials.size() <
                2) {
                continue;
            }
            std::map<std::string, std::vector<const char*>> kinds;
            for (const auto& [name, count] : room->pickables) {
                kinds[name].push_back("item");
            }
            for (const auto& [kind, robots] : room->enemies.ByKind()) {
                kinds[kind].push_back("robot");
            }
            for (const auto& [name, character] : room->friendlies) {
                kinds[name].push_back("character");
            }
            for (const auto& [name, one] : room->specials) {
                kinds[name].push_back("console");
            }
            for (const auto& [name, found] : kinds) {
                for (std::size_t hidden = 1; hidden < found.size(); ++hidden) {
                    Warn(lines.RoomLine(roomName),
                         "in the room " + Quoted(roomName) + ", the " + found.front() + " " +
                             Quoted(name) + " hides the " + found[hidden] + " " + Quoted(name));
                }
            }
        }
    }

    // Locked rooms next to the rooms the player can walk in, whose key card
    // can never be had (the rooms behind them need no warning of their own).
    void FindLocksThatNeverOpen() {
        for (const auto& [name, room] : world.rooms) {
            if (!analysis.CanEnter(room) && analysis.AtTheDoor(*room)) {
                Warn(lines.RoomLine(name), analysis.WhyNeverEntered(*room).text);
            }
        }
    }

    int LineOf(const Subject& subject) const {
        switch (subject.kind) {
            case Subject::kItem:
                return lines.ItemLine(subject.name);
            case Subject::kConsole:
                return lines.ConsoleLine(subject.name);
            case Subject::kCharacter:
                return lines.CharacterLine(subject.name);
            case Subject::kRoom:
                return lines.RoomLine(subject.name);
            case Subject::kLevel:
                break;
        }
        return lines.story != 0 ? lines.story : lines.level;
    }

    // The names the quest relies on, each missing one said with what it breaks;
    // the one that keeps the ending away is said once, in the ending's warning.
    void FindBrokenStory() {
        std::string ending;
        if (!analysis.EndingReachable()) {
            Explanation why = analysis.WhyNoEnding();
            ending = "the ending cannot be reached: " + why.text;
            Fail(LineOf(why.subject), ending);
        }
        for (const quest::Step& step : quest::TheStory().steps) {
            FindMissingNamesOf(step, ending);
        }
        if (lines.story != 0) {
            FindStepsNeverDone(ending);
            FindRolesThatHelpNothing();
        }
    }

    // In a story of the level's own, every step is there to be done: one that
    // can never be done is an error at its line (the ending's is said once).
    void FindStepsNeverDone(const std::string& ending) {
        for (const quest::Step& step : quest::TheStory().steps) {
            const Friendly* character = world.FindFriendly(step.character);
            if (step.endsGame || analysis.CanDo(step) ||
                (character != nullptr && character->questDone)) {
                continue;
            }
            Explanation why = analysis.WhyNeverDone(step);
            if (ending.find(why.text) == std::string::npos) {
                Fail(step.line, StepName(step) + " can never be done: " + why.text);
            }
        }
    }

    void FindRolesThatHelpNothing() {
        const quest::Roles& roles = quest::TheStory().roles;
        if (!roles.healingItem.empty() && roles.healing <= 0) {
            Warn(lines.story, "the healing item " + Quoted(roles.healingItem) + " heals " +
                                  std::to_string(roles.healing) + ": using it restores no health");
        }
        const Room* wakeRoom = world.FindRoom(roles.wakeRoom);
        if (wakeRoom != nullptr && !analysis.CanEnter(wakeRoom)) {
            Warn(lines.story, "the wake room " + Quoted(roles.wakeRoom) +
                                  " can never be entered: a knocked-out player always wakes in "
                                  "the start room");
        }
    }

    // What a missing name breaks: the ending's own are said as the ending.
    void FindMissingNamesOf(const quest::Step& step, const std::string& ending) {
        const StepWording wording = WordingOf(step);
        const std::string noGift =
            step.endsGame ? "" : std::string(wording.who) + " never hands out " + wording.gift;
        auto item = [&](const std::string& name, const std::string& consequence,
                        bool stepNeedsIt = true) {
            WarnIfMissing(world.FindPickable(name) != nullptr, lines.items,
                          "no item " + Quoted(name), consequence, ending, stepNeedsIt);
        };
        WarnIfMissing(world.FindFriendly(step.character) != nullptr, lines.characters,
                      "no character " + Quoted(step.character),
                      step.endsGame ? "" : wording.withoutCharacter, ending);
        quest::ForEachNeed(
            step, [&](const std::string& part) { item(part, noGift); },
            [&](const std::string& name, const char* switchesOn) {
                WarnIfMissing(world.FindSpecial(name) != nullptr, lines.consoles,
                              "no console " + Quoted(name), noGift, ending);
                if (switchesOn != nullptr) {
                    item(switchesOn, noGift);
                }
            });
        if (!step.itemGiven.empty()) {
            item(step.itemGiven, wording.withoutGift, false);
        }
    }

    // A fact the ending's error already says is not said again. A missing
    // name the ending waits for is an error; one that a step waits for is
    // an error too when the ending waits for that step.
    void WarnIfMissing(bool defined, int line, const std::string& fact,
                       const std::string& consequence, const std::string& ending,
                       bool stepNeedsIt = true) {
        if (defined || ending.find(fact) != std::string::npos) {
            return;
        }
        if (consequence.empty()) {
            Fail(line, "the ending cannot be reached: " + fact);
        } else if (stepNeedsIt && !analysis.EndingReachable()) {
            Fail(line, fact + ": " + consequence);
        } else {
            Warn(line, fact + ": " + consequence);
        }
    }
};

}  // namespace

std::vector<LevelProblem> FindLevelWarnings(const LevelLines& lines) {
    return WarningFinder(lines).Find();
}
