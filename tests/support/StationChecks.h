#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "world/Object.h"
#include "world/Player.h"
#include "world/Room.h"
#include "world/Story.h"
#include "world/World.h"

// The promises a shipped station keeps to a newcomer, checked on the World
// that a GameSession started.

inline bool HoldsItem(const Room& room, const std::string& item) {
    return room.pickables.count(item) > 0;
}
inline bool HoldsCharacter(const Room& room, const std::string& name) {
    return room.friendlies.count(name) > 0;
}

// A thing, and how to tell that a room holds it.
struct PlacedThing {
    const char* name;
    bool (*holds)(const Room&, const std::string&);
};

inline std::vector<const Room*> RoomsWith(const PlacedThing& thing) {
    std::vector<const Room*> found;
    for (const auto& [name, room] : World::GetInstance().rooms) {
        if (thing.holds(*room, thing.name)) {
            found.push_back(room);
        }
    }
    return found;
}

// The rooms a player can walk to from the start room without entering the avoided one.
inline std::set<const Room*> ReachableAvoiding(const Room* avoided) {
    const Room* start = Player::GetInstance().currentRoom;
    std::set<const Room*> reached = {start};
    std::vector<const Room*> toVisit = {start};
    while (!toVisit.empty()) {
        const Room* room = toVisit.back();
        toVisit.pop_back();
        for (const auto& [direction, target] : room->waypoints) {
            const Room* next = World::GetInstance().FindRoom(target);
            if (next != nullptr && next != avoided && reached.insert(next).second) {
                toVisit.push_back(next);
            }
        }
    }
    return reached;
}

// The thing behind stands in one room, which can only be reached through the
// one room of the gate.
inline void ExpectOnlyBehind(const PlacedThing& gate, const PlacedThing& behind) {
    std::vector<const Room*> gates = RoomsWith(gate);
    std::vector<const Room*> behinds = RoomsWith(behind);
    ASSERT_EQ(gates.size(), 1u) << gate.name;
    ASSERT_EQ(behinds.size(), 1u) << behind.name;
    EXPECT_EQ(ReachableAvoiding(gates[0]).count(behinds[0]), 0u)
        << behind.name << " can be reached without passing " << gate.name;
}

// A weapon's damage changes in play (a first talk strengthens it), so no
// weapon's text states a figure.
inline void ExpectNoWeaponDescriptionStatesAFigure() {
    for (const auto& [name, item] : World::GetInstance().pickables) {
        if (dynamic_cast<const Weapon*>(item) == nullptr) {
            continue;
        }
        const std::string& text = item->description;
        EXPECT_TRUE(std::none_of(text.begin(), text.end(),
                                 [](unsigned char c) { return std::isdigit(c) != 0; }))
            << name << ": " << text;
    }
}

// The manual tells the player to examine a person before talking: the
// description says what the first talk will do. So it names the reward, and
// the item of the character's quest step, which a first talk hands over too
// when the step is ready by then.
inline void ExpectEveryPersonsDescriptionNamesWhatTalkingHandsOver() {
    ASSERT_FALSE(World::GetInstance().friendlies.empty());
    for (const auto& [name, character] : World::GetInstance().friendlies) {
        std::vector<std::string> handedOver = {character->reward};
        if (const quest::Step* step = quest::TheStory().StepOf(name);
            step && !step->itemGiven.empty()) {
            handedOver.emplace_back(step->itemGiven);
        }
        for (const std::string& item : handedOver) {
            EXPECT_NE(character->description.find(item), std::string::npos)
                << name << "'s description does not name " << item << ": "
                << character->description;
        }
    }
}
