#include "tools/quill-level/QuestAnalysis.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>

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
                if (world.FindSpecial(name) != nullptr &&
                    (name != quest::kNavigationConsole || items.contains(quest::kNavController))) {
                    consoles.insert(name);
                }
            }
        }
        const Friendly* ambro = world.FindFriendly(quest::kAmbro);
        if (ambro != nullptr && !ambro->questDone &&
            StandsInEnteredRoom(RoomsWithCharacter(quest::kAmbro)) &&
            std::ranges::all_of(quest::kAmbroParts,
                                [&](const char* part) { return items.contains(part); })) {
            grant(quest::kHackDex);
        }
        const Friendly* captain = world.FindFriendly(quest::kCaptain);
        if (captain != nullptr && !captain->questDone &&
            StandsInEnteredRoom(RoomsWithCharacter(quest::kCaptain)) &&
            std::ranges::all_of(quest::kCaptainConsoles,
                                [&](const char* console) { return consoles.contains(console); })) {
            grant(quest::kKeyCard);
        }
    }
    ending = world.FindFriendly(quest::kNavOfficer) != nullptr &&
             StandsInEnteredRoom(RoomsWithCharacter(quest::kNavOfficer)) &&
             consoles.contains(quest::kNavigationConsole);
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
    const std::string officer = quest::kNavOfficer;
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
        text = WhyNoActivation(trail, quest::kNavigationConsole);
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
    // It stands within reach, so it is the Navigation Console, waiting for the Nav Controller.
    return WhyNotHad(trail, quest::kNavController);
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
    const Friendly* ambro = world.FindFriendly(quest::kAmbro);
    if (item == quest::kHackDex && (ambro == nullptr || !ambro->questDone)) {
        std::string text = Begin(trail, subject, "the HackDex is never handed out: ");
        return text + WhyAmbroWaits(trail);
    }
    const Friendly* captain = world.FindFriendly(quest::kCaptain);
    if (item == quest::kKeyCard && (captain == nullptr || !captain->questDone)) {
        std::string text = Begin(trail, subject, "the key card is never handed out: ");
        return text + WhyCaptainWaits(trail);
    }
    return Begin(trail, subject,
                 "the item " + Quoted(item) + " lies in no room and no one hands it out");
}

std::string QuestAnalysis::WhyAmbroWaits(Trail& trail) const {
    const Subject subject{Subject::kCharacter, quest::kAmbro};
    std::vector<const Room*> rooms = RoomsWithCharacter(quest::kAmbro);
    if (World::GetInstance().FindFriendly(quest::kAmbro) == nullptr) {
        return Begin(trail, subject, "no character \"Ambro\"");
    }
    if (rooms.empty()) {
        return Begin(trail, subject, "Ambro stands in no room");
    }
    if (!StandsInEnteredRoom(rooms)) {
        std::string text = Begin(trail, subject, "Ambro stands in ");
        return text + Place(trail, *rooms.front());
    }
    for (const char* part : quest::kAmbroParts) {
        if (!CanHave(part)) {
            std::string text =
                Begin(trail, {Subject::kItem, part}, "Ambro waits for " + Quoted(part) + ": ");
            return text + WhyNotHad(trail, part);
        }
    }
    return Begin(trail, subject, "Ambro cannot be talked to");
}

std::string QuestAnalysis::WhyCaptainWaits(Trail& trail) const {
    const Subject subject{Subject::kCharacter, quest::kCaptain};
    std::vector<const Room*> rooms = RoomsWithCharacter(quest::kCaptain);
    if (World::GetInstance().FindFriendly(quest::kCaptain) == nullptr) {
        return Begin(trail, subject, "no character \"Captain\"");
    }
    if (rooms.empty()) {
        return Begin(trail, subject, "the Captain stands in no room");
    }
    if (!StandsInEnteredRoom(rooms)) {
        std::string text = Begin(trail, subject, "the Captain stands in ");
        return text + Place(trail, *rooms.front());
    }
    for (const char* console : quest::kCaptainConsoles) {
        if (CanActivate(console)) {
            continue;
        }
        const Subject waitedFor{Subject::kConsole, console};
        std::string text = "the Captain waits for " + Quoted(console) + ", which ";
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
    return Begin(trail, subject, "the Captain cannot be talked to");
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
