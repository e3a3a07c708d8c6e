// The level of the robot memory figure: exactly the size asked for, accepted
// by the game's check, a chain of rooms of 1,000 robots each, and not one
// room fewer than the size allows.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <string>

#include "bench/RobotLevel.h"
#include "game/Game.h"
#include "world/LevelCheck.h"
#include "world/Player.h"
#include "world/World.h"

namespace {

constexpr std::size_t kSmall = 64 << 10;

// The bytes the start room's description pads the level with.
std::size_t PaddingOf(const RobotLevel& level) {
    // The padding is counted from just past this tag to the next angle bracket, less one: a
    // description of one character counts as no padding, one of five as 4.
    const std::string open = "<description>";
    std::size_t start = level.text.find(open) + open.size();
    return level.text.find('<', start) - start - 1;
}

TEST(RobotLevelTest, FillsExactlyTheBytesAskedFor) {
    for (std::size_t bytes : {kSmall, std::size_t{1} << 20}) {
        RobotLevel level = MakeRobotLevel(bytes);
        EXPECT_EQ(level.text.size(), bytes);
        // The rooms are widened before the multiplication, so the product is a long like the
        // robots.
        EXPECT_EQ(level.robots, static_cast<long>(level.rooms) * kRobotsPerRoom);
        tinyxml2::XMLDocument document;
        ASSERT_EQ(document.Parse(level.text.c_str(), level.text.size()), tinyxml2::XML_SUCCESS);
        EXPECT_TRUE(CheckLevel(document).empty()) << bytes;
    }
}

TEST(RobotLevelTest, HoldsAsManyRoomsAsTheBytesAllow) {
    RobotLevel padded = MakeRobotLevel(kSmall);
    std::size_t padding = PaddingOf(padded);
    // An empty description would wrap the unsigned padding to a huge number; stopping here keeps
    // it out of the subtractions below.
    ASSERT_LT(padding, kSmall);
    // Without its padding the level must keep its rooms; one byte less must cost a room, which
    // proves that the padding never hid space for another.
    RobotLevel tight = MakeRobotLevel(kSmall - padding);
    EXPECT_EQ(tight.rooms, padded.rooms);
    EXPECT_EQ(PaddingOf(tight), 0u);
    EXPECT_EQ(MakeRobotLevel(kSmall - padding - 1).rooms, padded.rooms - 1);
    EXPECT_THROW(MakeRobotLevel(100), std::invalid_argument);
}

TEST(RobotLevelTest, EveryRoomOfTheChainHoldsAThousandRobots) {
    RobotLevel level = MakeRobotLevel(kSmall);
    ForgetGame();
    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.Parse(level.text.c_str(), level.text.size()), tinyxml2::XML_SUCCESS);
    ASSERT_TRUE(World::GetInstance().LoadLevel(document.RootElement()).empty());
    const World& world = World::GetInstance();
    EXPECT_EQ(static_cast<int>(world.rooms.size()), level.rooms);
    int walked = 0;
    // Follows the first way out of each room, and ends at a room without ways or at a name the
    // world does not know.
    for (const Room* room = Player::GetInstance().startRoom; room != nullptr;
         room = room->waypoints.empty() ? nullptr
                                        : world.FindRoom(room->waypoints.begin()->second)) {
        EXPECT_EQ(room->enemies.Count("Android"), std::size_t{kRobotsPerRoom}) << room->name;
        ++walked;
        // Ends the walk if the ways form a loop, which would otherwise never finish.
        ASSERT_LE(walked, level.rooms);
    }
    EXPECT_EQ(walked, level.rooms);
    ForgetGame();
}

}  // namespace
