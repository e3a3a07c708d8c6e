// The shipped station keeps the promises a newcomer relies on: the path to the
// overcharge passes the gun worth overcharging, and no weapon's text names a
// figure that the overcharge would make stale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "tests/support/GameSession.h"
#include "world/Object.h"
#include "world/Player.h"
#include "world/Room.h"
#include "world/World.h"

namespace {

class ShippedStationTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(session.Start(SourcePath("Resources/gameLevel.xml"))); }

    GameSession session;
};

std::vector<const Room*> RoomsWith(bool (*holds)(const Room&, const std::string&),
                                   const std::string& thing) {
    std::vector<const Room*> found;
    for (const auto& [name, room] : World::GetInstance().rooms) {
        if (holds(*room, thing)) {
            found.push_back(room);
        }
    }
    return found;
}

bool HoldsItem(const Room& room, const std::string& item) {
    return room.pickables.count(item) > 0;
}
bool HoldsCharacter(const Room& room, const std::string& name) {
    return room.friendlies.count(name) > 0;
}

// The rooms a player can walk to from the start room without entering the avoided one.
std::set<const Room*> ReachableAvoiding(const Room* avoided) {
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

// Each character or item of the second column can only be reached through the
// room of the first: the Guard Commander's carbine comes before the Armory,
// and the Neutralizer before the IT Specialist's overcharge.
struct PassedFirst {
    const char* gate;
    bool (*gateHolds)(const Room&, const std::string&);
    const char* behind;
    bool (*behindHolds)(const Room&, const std::string&);
};

const PassedFirst kOrder[] = {
    {"Guard Commander", HoldsCharacter, "Neutralizer", HoldsItem},
    {"Neutralizer", HoldsItem, "IT Specialist", HoldsCharacter},
};

TEST_F(ShippedStationTest, TheOverchargeLiesBehindTheCarbineAndTheNeutralizer) {
    for (const PassedFirst& order : kOrder) {
        std::vector<const Room*> gates = RoomsWith(order.gateHolds, order.gate);
        std::vector<const Room*> behind = RoomsWith(order.behindHolds, order.behind);
        ASSERT_EQ(gates.size(), 1u) << order.gate;
        ASSERT_EQ(behind.size(), 1u) << order.behind;
        EXPECT_EQ(ReachableAvoiding(gates[0]).count(behind[0]), 0u)
            << order.behind << " can be reached without passing " << order.gate;
    }
}

TEST_F(ShippedStationTest, NoWeaponDescriptionStatesAFigure) {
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

TEST_F(ShippedStationTest, HasFourteenToTwentyFourRooms) {
    std::size_t rooms = World::GetInstance().rooms.size();
    EXPECT_GE(rooms, 14u);
    EXPECT_LE(rooms, 24u);
}

}  // namespace
