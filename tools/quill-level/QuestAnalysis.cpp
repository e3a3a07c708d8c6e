#include "tools/quill-level/QuestAnalysis.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <string_view>

#include "tools/quill-level/QuestWording.h"

#include "world/Object.h"
#include "world/Player.h"
#include "world/Room.h"
#include "world/World.h"

namespace {

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// The rooms reached from the start along ways; mayEnter decides each room.
std::set<const Room*> Walk(const Room* start, const std::function<bool(const Room&)>& mayEnter) {
    std::set<const Room*> seen;
    if (start == nullptr) {
        return seen;
    }
    std::deque<const Room*> queue = {start};
    seen.insert(start);
    const World& world = World::GetInstance();
    while (!queue.empty()) {
        const Room* room = queue.front();
        queue.pop_front();
        for (const auto& [direction, target] : room->waypoints) {
            const Room* next = world.FindRoom(target);
            if (next != nullptr && !seen.contains(next) && mayEnter(*next)) {
                seen.insert(next);
                queue.push_back(next);
            }
        }
    }
    return seen;
}

bool HasWayTo(const Room& from, const Room& to) {
    for (const auto& [direction, target] : from.waypoints) {
        if (World::GetInstance().FindRoom(target) == &to) {
            return true;
        }
    }
    return false;
}

template <typename Has>
std::vector<const Room*> RoomsWhere(Has has) {
    std::vector<const Room*> found;
    for (const auto& [name, room] : World::GetInstance().rooms) {
        if (has(*room)) {
            found.push_back(room);
        }
    }
    return found;
}

}  // namespace

StepWording WordingOf(const quest::Step& step) {
    for (const StepWording& wording : kStepWordings) {
        if (std::string_view(wording.character) == step.character) {
            return wording;
        }
    }
    const char* gift = step.itemGiven != nullptr ? step.itemGiven : "";
    return {step.character, step.character, gift, "", ""};
}

QuestAnalysis::QuestAnalysis() {
    Compute();
}

std::vector<const Room*> QuestAnalysis::RoomsWithCharacter(const std::string& name) {
    return RoomsWhere([&](const Room& room) { return room.friendlies.contains(name); });
}
std::vector<const Room*> QuestAnalysis::RoomsWithConsole(const std::string& name) {
    return RoomsWhere([&](const Room& room) { return room.specials.contains(name); });
}
std::vector<const Room*> QuestAnalysis::RoomsWithItem(const std::string& name) {
    return RoomsWhere([&](const Room& room) { return room.pickables.contains(name); });
}

bool QuestAnalysis::StandsInEnteredRoom(const std::vector<const Room*>& rooms) const {
    for (const Room* room : rooms) {
        if (CanEnter(room)) {
            return true;
        }
    }
    return false;
}

bool QuestAnalysis::StepWithinReach(const quest::Step& step) const {
    return StandsInEnteredRoom(RoomsWithCharacter(step.character)) &&
           std::ranges::all_of(step.itemsTaken, [&](const char* item) { return CanHave(item); }) &&
           std::ranges::all_of(step.consolesActivated,
                               [&](const char* console) { return CanActivate(console); });
}

bool QuestAnalysis::HandsOut(const Friendly& character, const std::string& item) const {
    return !character.rewardGiven && character.reward == item;
}

void QuestAnalysis::Compute() {
    const World& world = World::GetInstance();
    const Player& player = Player::GetInstance();
    const Room* here = player.currentRoom;
    linked = Walk(here, [](const Room&) { return true; });
    for (const std::string& carried : player.inventory) {
        if (world.FindPickable(carried) != nullptr) {
            items.insert(carried);
        }
    }
    for (const auto& [name, console] : world.specials) {
        if (console->activated) {
            consoles.insert(name);
        }
    }
    auto grant = [&](const std::string& item) {
        if (world.FindPickable(item) != nullptr) {
            items.insert(item);
        }
    };
    // Each new item or console may open more rooms; go on until nothing changes.
    for (std::size_t before = SIZE_MAX; before != items.size() + consoles.size();) {
        before = items.size() + consoles.size();
        entered = Walk(
            here, [&](const Room& room) { return !room.locked || items.contains(room.keycard); });
        for (const Room* room : entered) {
            for (const auto& [item, count] : room->pickables) {
                grant(item);
            }
            for (const auto& [name, character] : room->friendlies) {
                if (character != nullptr && !character->rewardGiven) {
                    grant(character->reward);
                }
            }
        }
        for (const Room* room : entered) {
            for (const auto& [name, one] : room->specials) {
                const char* needed = quest::ItemToActivate(name);
                if (world.FindSpecial(name) != nullptr &&
                    (needed == nullptr || items.contains(needed))) {
                    consoles.insert(name);
                }
            }
        }
        for (const quest::Step& step : quest::kSteps) {
            const Friendly* character = world.FindFriendly(step.character);
            if (step.itemGiven != nullptr && character != nullptr && !character->questDone &&
                StepWithinReach(step)) {
                grant(step.itemGiven);
            }
        }
    }
    const quest::Step& last = quest::EndingStep();
    ending = world.FindFriendly(last.character) != nullptr && StepWithinReach(last);
}

std::string QuestAnalysis::Begin(Trail& trail, Subject subject, std::string text) const {
    if (!trail.hasFirst) {
        trail.first = std::move(subject);
        trail.hasFirst = true;
    }
    return text;
}

Explanation QuestAnalysis::WhyNoEnding() const {
    Trail trail;
    const quest::Step& last = quest::EndingStep();
    const std::string officer = last.character;
    const Subject subject{Subject::kCharacter, officer};
    std::string text;
    std::vector<const Room*> rooms = RoomsWithCharacter(officer);
    if (World::GetInstance().FindFriendly(officer) == nullptr) {
        text = Begin(trail, subject, "no character " + Quoted(officer));
    } else if (rooms.empty()) {
        text = Begin(trail, subject, "the character " + Quoted(officer) + " stands in no room");
    } else if (!StandsInEnteredRoom(rooms)) {
        text = Begin(trail, subject, Quoted(officer) + " stands in ");
        text += Place(trail, *rooms.front());
    } else {
        text = WhyEndingWaits(trail, last);
    }
    return {text, trail.first};
}

Explanation QuestAnalysis::WhyNeverEntered(const Room& room) const {
    Trail trail;
    Begin(trail, {Subject::kRoom, room.name}, "");
    trail.rooms.insert(room.name);
    std::string text =
        "the room " + Quoted(room.name) + " can never be entered: it is locked, and ";
    text += WhyNotHad(trail, room.keycard);
    return {text, trail.first};
}

std::string QuestAnalysis::WhyNoActivation(Trail& trail, const std::string& console) const {
    const Subject subject{Subject::kConsole, console};
    std::vector<const Room*> rooms = RoomsWithConsole(console);
    if (World::GetInstance().FindSpecial(console) == nullptr) {
        return Begin(trail, subject, "no console " + Quoted(console));
    }
    if (rooms.empty()) {
        return Begin(trail, subject, "the console " + Quoted(console) + " stands in no room");
    }
    if (!StandsInEnteredRoom(rooms)) {
        std::string text = Begin(trail, subject, Quoted(console) + " stands in ");
        return text + Place(trail, *rooms.front());
    }
    // It stands within reach, so it waits for the item that switches it on.
    const char* needed = quest::ItemToActivate(console);
    if (needed == nullptr) {
        return Begin(trail, subject, "the console " + Quoted(console) + " cannot be activated");
    }
    return WhyNotHad(trail, needed);
}

std::string QuestAnalysis::WhyNotHad(Trail& trail, const std::string& item) const {
    const World& world = World::GetInstance();
    const Subject subject{Subject::kItem, item};
    if (world.FindPickable(item) == nullptr) {
        return Begin(trail, subject, "no item " + Quoted(item));
    }
    if (!trail.items.insert(item).second) {
        return Begin(trail, subject, Quoted(item) + " is needed to get it");
    }
    if (std::vector<const Room*> rooms = RoomsWithItem(item); !rooms.empty()) {
        std::string text = Begin(trail, subject, Quoted(item) + " lies in ");
        return text + Place(trail, *rooms.front());
    }
    for (const auto& [name, character] : world.friendlies) {
        if (HandsOut(*character, item)) {
            std::string text =
                Begin(trail, {Subject::kCharacter, name},
                      Quoted(item) + " is the reward of " + Quoted(name) + ", who stands in ");
            std::vector<const Room*> rooms = RoomsWithCharacter(name);
            return rooms.empty() ? text + "no room" : text + Place(trail, *rooms.front());
        }
    }
    if (const quest::Step* step = quest::StepGiving(item)) {
        const Friendly* character = world.FindFriendly(step->character);
        if (character == nullptr || !character->questDone) {
            std::string text = Begin(trail, subject,
                                     std::string(WordingOf(*step).gift) + " is never handed out: ");
            return text + WhyStepWaits(trail, *step);
        }
    }
    return Begin(trail, subject,
                 "the item " + Quoted(item) + " lies in no room and no one hands it out");
}

// The first thing the ending waits for that can never happen.
std::string QuestAnalysis::WhyEndingWaits(Trail& trail, const quest::Step& ending) const {
    for (const char* item : ending.itemsTaken) {
        if (!CanHave(item)) {
            return WhyNotHad(trail, item);
        }
    }
    for (const char* console : ending.consolesActivated) {
        if (!CanActivate(console)) {
            return WhyNoActivation(trail, console);
        }
    }
    return Begin(trail, {Subject::kCharacter, ending.character},
                 Quoted(ending.character) + " cannot be talked to");
}

std::string QuestAnalysis::WhyStepWaits(Trail& trail, const quest::Step& step) const {
    const std::string who = WordingOf(step).who;
    const Subject subject{Subject::kCharacter, step.character};
    std::vector<const Room*> rooms = RoomsWithCharacter(step.character);
    if (World::GetInstance().FindFriendly(step.character) == nullptr) {
        return Begin(trail, subject, "no character " + Quoted(step.character));
    }
    if (rooms.empty()) {
        return Begin(trail, subject, who + " stands in no room");
    }
    if (!StandsInEnteredRoom(rooms)) {
        std::string text = Begin(trail, subject, who + " stands in ");
        return text + Place(trail, *rooms.front());
    }
    for (const char* item : step.itemsTaken) {
        if (!CanHave(item)) {
            std::string text =
                Begin(trail, {Subject::kItem, item}, who + " waits for " + Quoted(item) + ": ");
            return text + WhyNotHad(trail, item);
        }
    }
    for (const char* console : step.consolesActivated) {
        if (CanActivate(console)) {
            continue;
        }
        const Subject waitedFor{Subject::kConsole, console};
        std::string text = who + " waits for " + Quoted(console) + ", which ";
        if (World::GetInstance().FindSpecial(console) == nullptr) {
            return Begin(trail, waitedFor, text + "the level does not have");
        }
        std::vector<const Room*> standsIn = RoomsWithConsole(console);
        if (standsIn.empty()) {
            return Begin(trail, waitedFor, text + "stands in no room");
        }
        text = Begin(trail, waitedFor, text + "stands in ");
        return text + Place(trail, *standsIn.front());
    }
    return Begin(trail, subject, who + " cannot be talked to");
}

std::string QuestAnalysis::Place(Trail& trail, const Room& room) const {
    const std::string name = Quoted(room.name);
    if (CanEnter(&room)) {
        return name;
    }
    auto behindLock = [&](const Room& door) {
        std::string text = "the locked room " + Quoted(door.name);
        if (trail.rooms.insert(door.name).second) {
            text += ", and " + WhyNotHad(trail, door.keycard);
        }
        return text;
    };
    auto atTheDoor = [&](const Room& door) {
        return door.locked && std::ranges::any_of(entered, [&](const Room* inside) {
                   return HasWayTo(*inside, door);
               });
    };
    if (atTheDoor(room)) {
        return behindLock(room);
    }
    if (!LinkedByWays(&room)) {
        const Room* here = Player::GetInstance().currentRoom;
        return name + ", which no way from " + Quoted(here->name) + " leads to";
    }
    for (const auto& [doorName, door] : World::GetInstance().rooms) {
        if (!CanEnter(door) && atTheDoor(*door) &&
            Walk(door, [](const Room&) { return true; }).contains(&room)) {
            return name + ", behind " + behindLock(*door);
        }
    }
    return name + ", which cannot be reached";
}
