// Talk, the quest rules and Activate: the state behind what the transcripts show.
// The IT Specialist's bonus past the top of the 32-bit range is among the
// wrap-around cases of integer_test.cpp.
#include <gtest/gtest.h>

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "tests/support/GameSession.h"
#include "world/Object.h"
#include "world/Player.h"
#include "world/World.h"

namespace {

// Gives -1 when there is no weapon behind the name: the cast yields null for an item of another
// type, and for a null pointer too.
std::int32_t DamageOfItem(const std::string& name) {
    const auto* weapon = dynamic_cast<const Weapon*>(World::GetInstance().FindPickable(name));
    return weapon == nullptr ? -1 : weapon->damage;
}

// The name must be one that the loaded level defines, since the result is dereferenced unchecked.
// The reference is to the live character, so a call made after Play sees what the played lines
// changed.
const Friendly& Character(const std::string& name) {
    return *World::GetInstance().FindFriendly(name);
}

// A test name from a name with blanks: "Left Thruster" gives "LeftThruster".
std::string TestNameOf(const testing::TestParamInfo<std::string>& info) {
    std::string name;
    // GoogleTest takes only letters, digits and underscores in the name of a parameterized test,
    // so the blanks have to go.
    for (char c : info.param) {
        if (c != ' ') {
            name += c;
        }
    }
    return name;
}

bool IsOn(const std::string& console) {
    return World::GetInstance().FindSpecial(console)->activated;
}

// Each test loads a level with Start, feeds typed lines with Play, and then checks the World and
// Player singletons instead of the printed text. Play may be called several times: the game
// carries on from where the last lines left it.
class TalkTest : public testing::Test {
protected:
    // Has to return void, because ASSERT_TRUE leaves the function with a plain return.
    void Start(const std::string& fixture) { ASSERT_TRUE(session.Start(FixturePath(fixture))); }
    void Play(const std::vector<std::string>& lines) { session.Play(lines); }

    GameSession session;
};

TEST_F(TalkTest, ItSpecialistRaisesTheWeaponInUseOnlyAndOnlyOnce) {
    Start("weapons.xml");
    Play({"Talk Guard Commander"});
    // An ASSERT, because the damage checks below mean nothing unless the cutter is the weapon in
    // use.
    ASSERT_EQ(Player::GetInstance().WeaponName(), "Plasma Cutter");
    EXPECT_TRUE(Character("Guard Commander").rewardGiven);
    EXPECT_FALSE(Character("Guard Commander").questDone);

    // Reach the IT Specialist past the first Ingenoid (two shots of the cutter).
    Play({"Go East", "Attack Ingenoid", "Attack Ingenoid", "Talk IT Specialist"});
    // The cutter in use ends at 50 while the rifle stays at 25, so the bonus goes to one weapon
    // and not to the whole catalogue.
    EXPECT_EQ(DamageOfItem("Plasma Cutter"), 50);
    EXPECT_EQ(DamageOfItem("Pulse Rifle"), 25);
    // Compares pointers: the weapon in use is the catalogue's own object, not a copy, so a raise
    // made through one is seen through the other.
    EXPECT_EQ(Player::GetInstance().weapon, World::GetInstance().FindPickable("Plasma Cutter"));
}

TEST_F(TalkTest, RewardThatIsNoItemLeavesTheWeaponAlone) {
    Start("unfinished_story.xml");
    // Taken before the talks, so that the check below can tell that the very same object is still
    // in use.
    Object* rifle = World::GetInstance().FindPickable("Pulse Rifle");
    Play({"Talk Guard Commander", "Talk Guard Commander"});
    const Player& player = Player::GetInstance();
    EXPECT_EQ(player.weapon, rifle);
    EXPECT_EQ(DamageOfItem("Pulse Rifle"), 25);
    // The reward's name joins the inventory although no weapon comes of it, and the second talk
    // does not add it again.
    EXPECT_EQ(player.inventory, (std::list<std::string>{"Pulse Rifle", "Phantom Blade"}));
}

// Three consoles are on and the Captain is asked twice, yet his quest stays open, and the Nav
// Officer's with it. The empty list of pauses shows that the ending, which pauses the game, was
// not played.
TEST_F(TalkTest, CaptainWithoutADefinedConsoleNeverFinishes) {
    Start("unfinished_story.xml");
    Play({"Activate Blast Door Console", "Go West", "Activate Left Thruster", "Go East", "Go East",
          "Activate Right Thruster", "Go West", "Talk Captain", "Talk Captain",
          "Talk Nav Officer"});
    EXPECT_TRUE(IsOn("Blast Door Console"));
    EXPECT_TRUE(IsOn("Left Thruster"));
    EXPECT_TRUE(IsOn("Right Thruster"));
    EXPECT_FALSE(Character("Captain").questDone);
    EXPECT_FALSE(Character("Nav Officer").questDone);
    EXPECT_TRUE(session.console.pauses.empty());
}

TEST_F(TalkTest, AmbroFinishesWithTheFourthPart) {
    Start("ambro.xml");
    Play({"Take Battery Pack", "Take Base Module", "Take ZigBee Module", "Talk Ambro"});
    // With three parts the first talk gives the reward but leaves the quest open: the two flags
    // are set apart from each other.
    EXPECT_TRUE(Character("Ambro").rewardGiven);
    EXPECT_FALSE(Character("Ambro").questDone);
    Play({"Take IC Chip", "Talk Ambro"});
    EXPECT_TRUE(Character("Ambro").questDone);
}

TEST_F(TalkTest, CaptainFinishesWithTheFourthConsole) {
    Start("captain.xml");
    Play({"Activate Blast Door Console", "Go West", "Activate Left Thruster", "Go East", "Go East",
          "Activate Right Thruster", "Go West", "Talk Captain"});
    EXPECT_TRUE(Character("Captain").rewardGiven);
    EXPECT_FALSE(Character("Captain").questDone);
    // The console is found in the world: the Captain need not stand near it.
    Play({"Go South", "Activate Quantum Core Console", "Go North", "Talk Captain"});
    EXPECT_TRUE(Character("Captain").questDone);
    // The order tells the story: the rifle from the start, the Medal from the talk with three
    // consoles on, the key card from the talk with all four.
    EXPECT_EQ(Player::GetInstance().inventory,
              (std::list<std::string>{"Pulse Rifle", "Medal", "Key Card NavDeck"}));
}

// Each of the four parts counts: with any one of them missing Ambro takes nothing.
class AmbroPartTest : public TalkTest, public testing::WithParamInterface<std::string> {};

// With "IC Chip" as the parameter, the other three parts are taken and the talk only adds the
// Spanner, leaving five items. Once the chip is taken too, the next talk removes all four parts
// and adds the HackDex.
TEST_P(AmbroPartTest, WaitsForIt) {
    Start("ambro.xml");
    // Mirrors the inventory in the order things are picked up, since comparing lists compares
    // their order as well.
    std::list<std::string> carried = {"Pulse Rifle"};
    for (const std::string part : {"Battery Pack", "Base Module", "ZigBee Module", "IC Chip"}) {
        if (part != GetParam()) {
            Play({"Take " + part});
            carried.push_back(part);
        }
    }
    Play({"Talk Ambro"});
    carried.push_back("Spanner");
    EXPECT_FALSE(Character("Ambro").questDone);
    EXPECT_EQ(Player::GetInstance().inventory, carried);
    Play({"Take " + GetParam(), "Talk Ambro"});
    EXPECT_TRUE(Character("Ambro").questDone);
    EXPECT_EQ(Player::GetInstance().inventory,
              (std::list<std::string>{"Pulse Rifle", "Spanner", "HackDex"}));
}

INSTANTIATE_TEST_SUITE_P(Parts, AmbroPartTest,
                         testing::Values("Battery Pack", "Base Module", "ZigBee Module", "IC Chip"),
                         TestNameOf);

// Each of the four consoles counts: with any one of them off the Captain waits.
class CaptainConsoleTest : public TalkTest, public testing::WithParamInterface<std::string> {
protected:
    // From the Bridge to the console's room, switching it on, and back.
    static std::vector<std::string> Activation(const std::string& console) {
        // This console stands on the Bridge itself, so there is no way to walk.
        if (console == "Blast Door Console") {
            return {"Activate Blast Door Console"};
        }
        std::string there = console == "Left Thruster"    ? "West"
                            : console == "Right Thruster" ? "East"
                                                          : "South";
        // The way back is the opposite direction, which leaves the player on the Bridge for the
        // next console or talk. "Left Thruster" gives Go West, Activate Left Thruster, Go East; a
        // name not listed above goes South and returns North.
        std::string back = there == "West" ? "East" : there == "East" ? "West" : "North";
        return {"Go " + there, "Activate " + console, "Go " + back};
    }
};

TEST_P(CaptainConsoleTest, WaitsForIt) {
    Start("captain.xml");
    for (std::string console :
         {"Left Thruster", "Right Thruster", "Blast Door Console", "Quantum Core Console"}) {
        if (console != GetParam()) {
            Play(Activation(console));
        }
    }
    Play({"Talk Captain"});
    EXPECT_FALSE(Character("Captain").questDone);
    // The Medal comes even while a console is off; the key card must not.
    EXPECT_EQ(Player::GetInstance().inventory, (std::list<std::string>{"Pulse Rifle", "Medal"}));
    Play(Activation(GetParam()));
    // Makes sure the last console really went on, so that a failure below points to the Captain
    // and not to the walk.
    ASSERT_TRUE(IsOn(GetParam()));
    Play({"Talk Captain"});
    EXPECT_TRUE(Character("Captain").questDone);
}

INSTANTIATE_TEST_SUITE_P(Consoles, CaptainConsoleTest,
                         testing::Values("Left Thruster", "Right Thruster", "Blast Door Console",
                                         "Quantum Core Console"),
                         TestNameOf);

TEST_F(TalkTest, EndingPausesThreeTimesPerTalkAndNeverFinishesTheNavOfficer) {
    Start("ending.xml");
    Play({"Talk Nav Officer", "Take Nav Controller", "Activate Navigation Console"});
    // Neither the talk held before the console was on nor switching it on pauses the game; only
    // the next talk does.
    EXPECT_TRUE(session.console.pauses.empty());
    Play({"Talk Nav Officer"});
    EXPECT_EQ(session.console.pauses, (std::vector<int>{2000, 2000, 2000}));
    EXPECT_FALSE(Character("Nav Officer").questDone);
    Play({"Talk Nav Officer"});
    // The recorded pauses add up over the session: the second talk plays the ending again, making
    // six in all.
    EXPECT_EQ(session.console.pauses, (std::vector<int>{2000, 2000, 2000, 2000, 2000, 2000}));
}

TEST_F(TalkTest, ConsolesOfOtherRoomsOrNamesStayOff) {
    Start("captain.xml");
    // Another room's console, another letter case, a console the level defines elsewhere.
    Play({"Activate Left Thruster", "Activate blast door console", "Go Up",
          "Activate Navigation Console"});
    // Checked under the level's own spelling. The player was on the Bridge, where the exact name
    // works, so only the letter case kept the Blast Door Console off.
    EXPECT_FALSE(IsOn("Left Thruster"));
    EXPECT_FALSE(IsOn("Blast Door Console"));
    EXPECT_FALSE(IsOn("Navigation Console"));
}

TEST_F(TalkTest, NavControllerIsNeededAndKept) {
    Start("ending.xml");
    Play({"Activate Navigation Console"});
    EXPECT_FALSE(IsOn("Navigation Console"));
    Play({"Take Nav Controller", "Activate Navigation Console"});
    EXPECT_TRUE(IsOn("Navigation Console"));
    // Activating uses the controller without taking it from the inventory.
    EXPECT_EQ(Player::GetInstance().inventory,
              (std::list<std::string>{"Pulse Rifle", "Nav Controller"}));
}

// Going East meets the Ingenoid and starts the combat. The flags, the rifle's damage and the
// inventory must then read as they did before the two refused commands.
TEST_F(TalkTest, CombatRefusesTalkAndActivateWithoutChangingAnything) {
    Start("weapons.xml");
    Play({"Go East", "Talk IT Specialist", "Activate Left Thruster"});
    EXPECT_TRUE(Player::GetInstance().inCombat);
    EXPECT_FALSE(Character("IT Specialist").rewardGiven);
    EXPECT_FALSE(IsOn("Left Thruster"));
    EXPECT_EQ(DamageOfItem("Pulse Rifle"), 25);
    EXPECT_EQ(Player::GetInstance().inventory, std::list<std::string>{"Pulse Rifle"});
}

}  // namespace
