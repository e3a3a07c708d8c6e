// The second station, Resources/halcyonForge.xml, with a story of its own:
// tests/halcyon-walkthrough.txt wins it through the real start-up and main
// loop, the autopilot wins it too, the level tool finds nothing to warn of,
// and it keeps the promises a newcomer relies on, as the first station does.
// Every station of the command line's table is a level the game plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/Stations.h"
#include "tests/support/GameSession.h"
#include "tests/support/OutputChecks.h"
#include "tests/support/QuillLevelRun.h"
#include "tests/support/StationChecks.h"
#include "tests/support/Walkthrough.h"
#include "tools/quill-level/Autopilot.h"
#include "world/Object.h"
#include "world/Room.h"
#include "world/Story.h"
#include "world/World.h"

namespace {

constexpr const char* kForge = "Resources/halcyonForge.xml";

TEST(Stations, EveryStationOfTheCommandLineIsALevelTheGamePlays) {
    for (const ShippedStation& station : kShippedStations) {
        GameSession session;
        EXPECT_TRUE(session.Start(SourcePath(std::string("Resources/") + station.file)))
            << station.name << ":\n"
            << session.console.Output();
    }
}

TEST(HalcyonWalkthrough, WinsTheForge) {
    std::string output = PlayWalkthroughFile(kForge, "halcyon-walkthrough.txt", true);

    EXPECT_EQ(RefusedLines(output), std::vector<std::string>{});
    // Its own opening, never the NewDawn's.
    EXPECT_TRUE(Holds(output,
                      " A mayday has come in from the Halcyon Forge, the ore foundry in "
                      "orbit around the gas giant Orun. \n"));
    EXPECT_EQ(output.find("NewDawn"), std::string::npos);
    // The Warden's lance went into the player's hands, then the cannon by Use.
    EXPECT_TRUE(Holds(output, "Weapon : Riot Lance"));
    EXPECT_TRUE(Holds(output, " Slag Cannon Equiped ! "));
    // The Toolsmith's temper went to the cannon: 95 off the hacked Mortroid's 120.
    EXPECT_TRUE(Holds(output, " Mortroid attack strength reduced.... "));
    EXPECT_TRUE(Holds(output, "Enemy Health : 25 \t \t Player Health : 40\n"));
    EXPECT_TRUE(Holds(output, " You took a Burn Gel. Your health has been restored."));
    EXPECT_TRUE(Holds(output, " The EMP wave destroyed the enemies in the room !"));
    EXPECT_TRUE(Holds(output, " Dreadbot destroyes itself.."));
    // The four steps, in the order they are done, then the ending.
    std::size_t at = 0;
    for (const char* text : {
             "\nThe Foreman listens to the pipes for a moment",
             "\nPell snaps the three parts into a scarred casing",
             "Slag Gate Console Activated",
             "\nThe Director reads the new heat charts twice",
             "Overseer Core Activated",
             "\nThe Overseer's light turns from red to a steady blue.",
             ":::::::::::  THE CRUCIBLE IS COOLING  ::::::::\n\nTHANK YOU FOR PLAYING "
             "QUILLANDRINE\n",
             "The Halcyon Forge, a station for Quillandrine.\nA text-adventure game by Tavrinel.\n",
         }) {
        std::size_t found = output.find(text, at);
        EXPECT_NE(found, std::string::npos) << "missing, or out of order: " << text;
        at = found == std::string::npos ? at : found;
    }
    EXPECT_EQ(output.find("You were knocked out"), std::string::npos);
    EXPECT_TRUE(EndsWithConfirmedQuit(output)) << output.substr(output.size() - 300);
}

// Once the Infirmary was visited, a knock-out wakes the operative there, and
// what was carried stays where the operative fell.
TEST(HalcyonKnockOut, WakesTheOperativeInTheInfirmary) {
    GameSession session;
    ASSERT_TRUE(session.Start(SourcePath(kForge)));
    std::string output =
        session.Play({"Go North", "Go East", "Go West", "Go West", "Talk Warden", "Go East",
                      "Go North", "Go Down", "Go North", "Attack Ingenoid", "Attack Ingenoid",
                      "Go East", "Attack Dreadbot", "List Inventory"});
    EXPECT_TRUE(Holds(output,
                      "\n\n You were knocked out ! !\n\n You woke up in the Infirmary\n"
                      " You lost all your items in the inventory. You can scavenge them back "
                      "from Slag Gate\n"));
    EXPECT_TRUE(Holds(output, "The Inventory conatins : \nRiot Lance\n\n"));
}

TEST(AutopilotOnTheForge, WinsAndItsCommandsWinAFreshGame) {
    const std::string level = SourcePath(kForge);
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunQuillLevel({"check", "--strict", level}, out, err), 0) << err.str();
    EXPECT_EQ(err.str(), "") << "the Forge has warnings";

    WalkthroughResult result = PlayWalkthroughOn(level);
    ASSERT_TRUE(result.verdict == WalkthroughVerdict::kWon) << result.reason;

    GameSession session;
    ASSERT_TRUE(session.Start(level));
    std::string played = session.Play(result.commands);
    std::size_t ending = played.find("\nThe Overseer's light turns from red to a steady blue.");
    ASSERT_NE(ending, std::string::npos);
    EXPECT_GT(ending, played.rfind("> " + result.commands.back() + "\n"));
}

class ForgeTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(session.Start(SourcePath(kForge))); }

    GameSession session;
};

// The Warden's lance is in hand before the Ore Breaker's fight, and the
// Slag Cannon before the Toolsmith's temper.
TEST_F(ForgeTest, TheTemperLiesBehindTheLanceAndTheCannon) {
    ExpectOnlyBehind({"Warden", HoldsCharacter}, {"Slag Cannon", HoldsItem});
    ExpectOnlyBehind({"Slag Cannon", HoldsItem}, {"Toolsmith", HoldsCharacter});
}

TEST_F(ForgeTest, NoWeaponDescriptionStatesAFigure) {
    ExpectNoWeaponDescriptionStatesAFigure();
}

TEST_F(ForgeTest, EveryPersonsDescriptionNamesWhatTalkingHandsOver) {
    ExpectEveryPersonsDescriptionNamesWhatTalkingHandsOver();
}

// At least fifteen rooms on two decks, every kind of robot, a locked room.
TEST_F(ForgeTest, IsAStationOfTwoDecksWithEveryRobotKind) {
    const World& world = World::GetInstance();
    EXPECT_GE(world.rooms.size(), 15u);
    std::set<std::string> kinds;
    bool lift = false;
    bool locked = false;
    for (const auto& [name, room] : world.rooms) {
        for (const auto& [direction, target] : room->waypoints) {
            lift = lift || direction == "Down";
        }
        for (const auto& [kind, robots] : room->enemies.ByKind()) {
            kinds.insert(kind);
        }
        locked = locked || room->locked;
    }
    EXPECT_TRUE(lift);
    EXPECT_TRUE(locked);
    EXPECT_EQ(kinds, (std::set<std::string>{"Android", "Dreadbot", "Ingenoid", "Mortroid"}));
}

}  // namespace
