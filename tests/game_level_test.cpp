// The shipped station, Resources/gameLevel.xml: the walkthroughs of
// tests/walkthrough.txt and tests/knockout-walkthrough.txt win it through the
// real start-up and main loop, the autopilot wins it too, and it keeps the
// promises a newcomer relies on: the path to the overcharge passes the gun
// worth overcharging, no weapon's text names a figure that the overcharge
// would make stale, and a person's description names what talking hands over.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/GameSession.h"
#include "tests/support/QuillLevelRun.h"
#include "tests/support/StationChecks.h"
#include "tests/support/Walkthrough.h"
#include "tools/quill-level/Autopilot.h"
#include "world/World.h"

namespace {

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The output of a whole game on the shipped station; empty when the level was refused.
std::string PlayShippedStation(const std::string& walkthrough) {
    return PlayWalkthroughFile("Resources/gameLevel.xml", walkthrough);
}

TEST(Walkthrough, WinsTheShippedStation) {
    std::string output = PlayShippedStation("walkthrough.txt");

    EXPECT_EQ(RefusedLines(output), std::vector<std::string>{});
    EXPECT_TRUE(Contains(output, "\n Here is the HackDex as I promised."));
    EXPECT_TRUE(Contains(output, " Dreadbot destroyes itself.."));
    EXPECT_TRUE(Contains(output, " Mortroid attack strength reduced.... "));
    EXPECT_TRUE(Contains(output, " The EMP wave destroyed the enemies in the room !"));
    EXPECT_TRUE(Contains(output, " Neutralizer Equiped ! "));
    // The overcharge went to the Neutralizer: 90 off the hacked Mortroid's 120.
    EXPECT_TRUE(Contains(output, "Enemy Health : 30 \t \t Player Health : 40\n"));
    EXPECT_TRUE(Contains(output, " You took a PainKiller. Your health has been restored."));
    EXPECT_TRUE(Contains(output, "Here is the new key card to Nav Deck."));
    EXPECT_TRUE(Contains(output, "Navigation Console Activated. "));
    EXPECT_TRUE(Contains(output, "You did it ! We have regained the ship's navigation controls."));
    EXPECT_TRUE(Contains(output, "THANK YOU FOR PLAYING QUILLANDRINE"));
    EXPECT_TRUE(Contains(output, "A text-adventure game by Tavrinel."));
    EXPECT_FALSE(Contains(output, "You were knocked out"));
    // Every line was used: the game ends at the last two, Quit and its Y.
    EXPECT_TRUE(EndsWithConfirmedQuit(output)) << output.substr(output.size() - 300);
}

TEST(Walkthrough, KnockOutAndScavengeTheItemsBack) {
    std::string output = PlayShippedStation("knockout-walkthrough.txt");

    EXPECT_EQ(RefusedLines(output), std::vector<std::string>{});
    // The Med Bay was entered before the fight, so the player wakes there.
    EXPECT_TRUE(Contains(output,
                         "\n\n You were knocked out ! !\n\n You woke up in the Med Bay\n"
                         " You lost all your items in the inventory. You can scavenge them back "
                         "from Reactor Access\n"));
    EXPECT_TRUE(Contains(output, "The Inventory conatins : \nPulse Rifle\n\n"));
    // The Mortroid kept the wound of the first fight: 95 left, two shots of the
    // Neutralizer that the IT Specialist overcharged to 90.
    EXPECT_TRUE(Contains(output, "Enemy Health : 5 \t \t Player Health : 20\n"));
    EXPECT_TRUE(Contains(output, "Mortroid destroyed ! \n"));
    EXPECT_TRUE(Contains(output, "Battery Pack added to inventory \n"));
    EXPECT_TRUE(Contains(output, "PainKiller added to inventory \n"));
    EXPECT_TRUE(Contains(output,
                         "The Inventory conatins : \nPulse Rifle\nArc Carbine\nNeutralizer\n"
                         "Battery Pack\nPainKiller\n"));
    EXPECT_TRUE(EndsWithConfirmedQuit(output)) << output.substr(output.size() - 300);
}

TEST(AutopilotOnTheShippedStation, WinsAndItsCommandsWinAFreshGame) {
    const std::string level = SourcePath("Resources/gameLevel.xml");
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunQuillLevel({"check", level}, out, err), 0) << err.str();
    EXPECT_EQ(err.str(), "") << "the shipped station has warnings";

    WalkthroughResult result = PlayWalkthroughOn(level);
    ASSERT_TRUE(result.verdict == WalkthroughVerdict::kWon) << result.reason;

    GameSession session;
    ASSERT_TRUE(session.Start(level));
    std::string played = session.Play(result.commands);
    std::size_t ending = played.find("\nYou did it ! We have regained the ship's navigation");
    ASSERT_NE(ending, std::string::npos);
    EXPECT_GT(ending, played.rfind("> " + result.commands.back() + "\n"));
}

class ShippedStationTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(session.Start(SourcePath("Resources/gameLevel.xml"))); }

    GameSession session;
};

// The Guard Commander's carbine comes before the Armory, and the Neutralizer
// before the IT Specialist's overcharge.
TEST_F(ShippedStationTest, TheOverchargeLiesBehindTheCarbineAndTheNeutralizer) {
    ExpectOnlyBehind({"Guard Commander", HoldsCharacter}, {"Neutralizer", HoldsItem});
    ExpectOnlyBehind({"Neutralizer", HoldsItem}, {"IT Specialist", HoldsCharacter});
}

TEST_F(ShippedStationTest, NoWeaponDescriptionStatesAFigure) {
    ExpectNoWeaponDescriptionStatesAFigure();
}

TEST_F(ShippedStationTest, EveryPersonsDescriptionNamesWhatTalkingHandsOver) {
    ExpectEveryPersonsDescriptionNamesWhatTalkingHandsOver();
}

TEST_F(ShippedStationTest, HasFourteenToTwentyFourRooms) {
    std::size_t rooms = World::GetInstance().rooms.size();
    EXPECT_GE(rooms, 14u);
    EXPECT_LE(rooms, 24u);
}

}  // namespace
