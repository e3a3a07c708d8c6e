// World::LoadLevel: what an accepted level file puts into the World and the Player,
// whatever its size.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <fstream>
#include <string>
#include <vector>

#include "game/Game.h"
#include "tests/support/GameSession.h"
#include "tests/support/OutputChecks.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorldDump.h"
#include "world/LevelCheck.h"
#include "world/Player.h"
#include "world/World.h"

namespace {

// Feeds level texts, mostly as XML strings, to World::LoadLevel and checks what the World and the
// Player hold afterwards. Both are reached through GetInstance, so they outlive a single load, and
// ForgetGame has to run before a second load in the same test. Most tests go through Load, which
// parses the text, counts each reported problem as a failure and returns the filled World. The
// tests of a refused level and of a World that keeps its document call LoadLevel themselves,
// because Load demands acceptance and drops its document. The last test runs a whole game from a
// file on disk.
class LevelReaderTest : public testing::Test {
protected:
    // Clearing on both sides of a test means that it neither sees the World and Player of an
    // earlier one nor leaves its own behind.
    void SetUp() override { ForgetGame(); }
    void TearDown() override { ForgetGame(); }

    // Loads the level text into a fresh World; the level must be accepted.
    // The document is gone when this returns, so every text the World keeps
    // must have been copied.
    World& Load(const std::string& text) {
        // Tests that call ForgetGame in the middle fetch the instance again afterwards instead of
        // going on with a reference from before it.
        World& world = World::GetInstance();
        tinyxml2::XMLDocument document;
        // This has to be an EXPECT, since the ASSERT macros return without a value and Load
        // returns a World. The level text is streamed along so that a failure shows which text did
        // not parse.
        EXPECT_EQ(document.Parse(text.c_str()), tinyxml2::XML_SUCCESS) << text;
        // ADD_FAILURE does not stop the test, so each problem of a wrongly refused level is
        // reported, not just the first.
        for (const LevelProblem& problem : world.LoadLevel(document.RootElement())) {
            ADD_FAILURE() << FormatProblem("level", problem);
        }
        return world;
    }

    // The ways of the room, direction to room name.
    static std::map<std::string, std::string> Ways(const Room& room) {
        // The copies go into a sorted map of plain strings, so a test can compare all ways at once
        // with a literal map, whatever form the room keeps its texts in.
        std::map<std::string, std::string> ways;
        for (const auto& [direction, target] : room.waypoints) {
            ways.emplace(direction, target);
        }
        return ways;
    }

    // The rooms robots, kind by kind in the order of the room.
    static std::vector<const Enemy*> Robots(const Room& room, const std::string& kind) {
        std::vector<const Enemy*> robots;
        // A kind the room does not have gives an empty list instead of an error, so a test can
        // simply compare sizes.
        auto found = room.enemies.ByKind().find(kind);
        if (found != room.enemies.ByKind().end()) {
            for (const Enemy& robot : found->second) {
                // The pointers lead to the room's own robots, not to copies. A later change to a
                // robot in the room therefore shows through them, which the test of separate
                // robots relies on.
                robots.push_back(&robot);
            }
        }
        return robots;
    }
};

// What every accepted level needs: the player starts with the rifle.
const std::string kRifle = "<pickable type='weapon'><name>Pulse Rifle</name></pickable>";
// Built from kRifle while the program starts, so it has to stay below it: constants in one source
// file are initialised in the order they are written.
const std::string kRifleOnly = "<pickables>" + kRifle + "</pickables>";
// The smallest room a level can start with here. The <locked> element has to stay even though it
// says No, because a room without one is refused.
const std::string kStartRoom =
    "<rooms><room name='Hangar'><startRoom/><description>d</description><action>a</action>"
    "<locked>No</locked></room></rooms>";

// The rifle stands before the PainKiller here, while the expected dump has them the other way
// round, sorted by name.
const std::string kItems = R"(
  <pickables>
    <pickable type='weapon'><name>Pulse Rifle</name><description>A rifle.</description><damage>25</damage></pickable>
    <pickable type='firstAid'><name>PainKiller</name><description>Heals.</description><health>50</health></pickable>
  </pickables>)";
const std::string kConsoles = R"(
  <specials>
    <special><name>Left Thruster</name><description>A thruster console.</description></special>
  </specials>)";
const std::string kCharacters = R"(
  <friendlies>
    <friendly><name>Captain</name><reward>PainKiller</reward><dialog>Hello.</dialog><description>The captain.</description></friendly>
  </friendlies>)";
// Two PainKillers and two Androids are asked for on purpose: the item ends up in the room once,
// the robots twice. Only the Hall is locked, and its keycard is an ordinary item from kItems.
const std::string kRooms = R"(
  <rooms>
    <room name='Hangar'>
      <startRoom/>
      <description>The hangar.</description>
      <action>Doors close.</action>
      <locked>No</locked>
      <pickables><object name='PainKiller'>2</object></pickables>
      <special>Left Thruster</special>
      <enemies><enemy type='Android'>2</enemy></enemies>
      <waypoint><room direction='North'>Hall</room></waypoint>
      <friendlies><friendly name='Captain'/></friendlies>
    </room>
    <room name='Hall'>
      <description>The hall.</description>
      <action>Lights.</action>
      <locked>Yes</locked>
      <keycard>PainKiller</keycard>
    </room>
  </rooms>)";

TEST_F(LevelReaderTest, ReadsTheSectionsInAFixedOrderWhateverTheirOrderInTheFile) {
    // The dump is taken as a string, so it survives the ForgetGame below and can be compared with
    // the second load.
    std::string inOrder =
        DumpWorld(Load("<level>" + kItems + kConsoles + kCharacters + kRooms + "</level>"));
    // The Hangar asks for 2 PainKillers but lists "PainKiller 1", while its 2 Androids give two
    // robot lines. The player holds the Pulse Rifle although no room contains it, and the damage
    // list repeats the 25 from its entry.
    EXPECT_EQ(inOrder,
              "item PainKiller | PainKiller | Heals. | damage 0\n"
              "item Pulse Rifle | Pulse Rifle | A rifle. | damage 25\n"
              "console Left Thruster | A thruster console.\n"
              "character Captain | PainKiller | Hello. | The captain.\n"
              "room Hall | The hall. | Lights. | locked 1 | keycard PainKiller\n"
              "room Hangar | The hangar. | Doors close. | locked 0 | keycard \n"
              "  item PainKiller 1\n"
              "  console Left Thruster 1\n"
              "  robot Android 20\n"
              "  robot Android 20\n"
              "  way North -> Hall\n"
              "  character Captain is Captain\n"
              "player health 100 | room \"Hangar\" | start \"Hangar\" | weapon \"Pulse Rifle\" | "
              "inventory [\"Pulse Rifle\";] | damage [\"Pulse Rifle\"=25;] | in combat 0\n");

    // Rooms first: the player met at the start room still gets the rifle read
    // later in the file, and the room's character is the one defined after it.
    ForgetGame();
    // The sections come in exactly the reverse order, so each one that refers to another is now
    // read from a file where its target is defined later.
    EXPECT_EQ(DumpWorld(Load("<level>" + kRooms + kCharacters + kConsoles + kItems + "</level>")),
              inOrder);
    World& world = World::GetInstance();
    // These compare addresses, not texts: the room and the player must point at the World's own
    // objects, which a copy with the same values would not satisfy.
    EXPECT_EQ(world.FindRoom("Hangar")->friendlies.at("Captain"), world.FindFriendly("Captain"));
    EXPECT_EQ(Player::GetInstance().weapon, world.FindPickable("Pulse Rifle"));
}

TEST_F(LevelReaderTest, ReadsOnlyTheFirstSectionOfEachName) {
    // Each section, of the level as well as of the room, appears twice with different content, so
    // anything from a second one would be visible. The rifle has to go into the first <pickables>,
    // as the second is not read.
    World& world = Load(R"(<level>
      <pickables><pickable type='electronic'><name>HackDex</name></pickable>)" +
                        kRifle +
                        R"(</pickables>
      <pickables><pickable type='electronic'><name>IC Chip</name></pickable></pickables>
      <specials>
        <special><name>First Console</name><description>d</description></special>
        <special><name>Second Console</name><description>d</description></special>
      </specials>
      <rooms>
        <room name='Hangar'>
          <startRoom/><description>d</description><action>a</action><locked>No</locked>
          <pickables><object name='HackDex'>1</object></pickables>
          <pickables><object name='IC Chip'>1</object></pickables>
          <special>First Console</special>
          <special>Second Console</special>
          <waypoint><room direction='North'>Hall</room></waypoint>
          <waypoint><room direction='South'>Hall</room></waypoint>
          <bogus><room direction='East'>Hall</room></bogus>
        </room>
      </rooms>
    </level>)");
    EXPECT_NE(world.FindPickable("HackDex"), nullptr);
    // The IC Chip is defined only in the second <pickables>, so it is unknown to the World. The
    // room's second list names it too, and the level is accepted all the same.
    EXPECT_EQ(world.FindPickable("IC Chip"), nullptr);
    const Room& room = *world.FindRoom("Hangar");
    EXPECT_EQ(room.pickables, (std::map<std::string, std::int64_t>{{"HackDex", 1}}));
    EXPECT_EQ(room.specials, (std::map<std::string, std::int32_t>{{"First Console", 1}}));
    // The way South stands in the second <waypoint> and the way East in an element with an unknown
    // name; neither is read. North stays even though no room called Hall is defined.
    EXPECT_EQ(Ways(room), (std::map<std::string, std::string>{{"North", "Hall"}}));
}

TEST_F(LevelReaderTest, ALaterEntryOfTheSameNameWins) {
    // Repeated names are tested at both levels: whole entries of the level, and single lines
    // inside one room. The repeated room matters most, since only the first Hall carries the start
    // mark.
    World& world = Load(R"(<level>
      <pickables>
        <pickable type='electronic'><name>HackDex</name><description>old</description></pickable>
        <pickable type='weapon'><name>HackDex</name><description>new</description><damage>7</damage></pickable>
        )" + kRifle + R"(
      </pickables>
      <specials>
        <special><name>Left Thruster</name><description>old</description></special>
        <special><name>Left Thruster</name><description>new</description></special>
      </specials>
      <friendlies>
        <friendly><name>Ambro</name><reward>a</reward><dialog>old</dialog><description>d</description></friendly>
        <friendly><name>Ambro</name><reward>b</reward><dialog>new</dialog><description>d</description></friendly>
      </friendlies>
      <rooms>
        <room name='Hall'>
          <startRoom/>
          <description>the first hall</description><action>a</action><locked>No</locked>
        </room>
        <room name='Hall'>
          <description>the second hall</description><action>a</action><locked>No</locked>
          <pickables><object name='HackDex'>1</object><object name='HackDex'>5</object></pickables>
          <waypoint><room direction='North'>Bridge</room><room direction='North'>Galley</room></waypoint>
          <friendlies><friendly name='Ambro'/><friendly name='Ambro'/></friendlies>
        </room>
      </rooms>
    </level>)");
    EXPECT_EQ(world.FindPickable("HackDex")->description, "new");
    // The first HackDex is electronic and the second a weapon. A damage of 7 shows that the later
    // entry replaces the object with its kind, and not merely its texts.
    EXPECT_EQ(DamageOf(world.FindPickable("HackDex")), 7);
    EXPECT_EQ(world.FindSpecial("Left Thruster")->description, "new");
    EXPECT_EQ(world.FindFriendly("Ambro")->dialog, "new");
    EXPECT_EQ(world.FindFriendly("Ambro")->reward, "b");

    const Room& hall = *world.FindRoom("Hall");
    EXPECT_EQ(hall.description, "the second hall");
    EXPECT_EQ(hall.pickables.at("HackDex"), 1);  // one copy, whatever the counts
    // Both ways lead North, to Bridge and then to Galley, and a direction holds one target, so the
    // second overwrites the first.
    EXPECT_EQ(hall.waypoints.at("North"), "Galley");
    EXPECT_EQ(hall.friendlies.at("Ambro"), world.FindFriendly("Ambro"));
    EXPECT_EQ(world.rooms.size(), 1u);

    // The replaced room is still the player's start room, and still alive.
    const Player& player = Player::GetInstance();
    // The start mark of the first Hall is met before the second Hall takes its name. The Player
    // keeps that first room, so a replaced room must not be destroyed while the level is in use,
    // or startRoom and currentRoom would dangle.
    ASSERT_NE(player.startRoom, nullptr);
    EXPECT_NE(player.startRoom, &hall);
    EXPECT_EQ(player.startRoom->name, "Hall");
    EXPECT_EQ(player.startRoom->description, "the first hall");
    EXPECT_EQ(player.currentRoom, player.startRoom);
}

TEST_F(LevelReaderTest, RobotsAreAddedNeverReplacedAndCountedFromTheirText) {
    // Four rooms cover a plain count, the same kind listed twice, counts below one, and counts
    // with extra characters around the digits.
    World& world = Load("<level>" + kRifleOnly + R"(<rooms>
      <room name='Three'>
        <startRoom/><description>d</description><action>a</action><locked>No</locked>
        <enemies><enemy type='Android'>3</enemy></enemies>
      </room>
      <room name='Twice'>
        <description>d</description><action>a</action><locked>No</locked>
        <enemies><enemy type='Ingenoid'>1</enemy><enemy type='Ingenoid'>2</enemy></enemies>
      </room>
      <room name='None'>
        <description>d</description><action>a</action><locked>No</locked>
        <enemies><enemy type='Android'>0</enemy><enemy type='Dreadbot'>-2</enemy></enemies>
      </room>
      <room name='Loose'>
        <description>d</description><action>a</action><locked>No</locked>
        <enemies><enemy type='Mortroid'> 3abc</enemy><enemy type='Dreadbot'>+1</enemy></enemies>
      </room>
    </rooms></level>)");

    Room& three = *world.FindRoom("Three");
    std::vector<const Enemy*> androids = Robots(three, "Android");
    ASSERT_EQ(androids.size(), 3u);
    // Three different addresses mean three separate robots, not one robot entered three times.
    EXPECT_NE(androids[0], androids[1]);
    EXPECT_NE(androids[1], androids[2]);
    EXPECT_NE(androids[0], androids[2]);
    ASSERT_EQ(three.FirstEnemy("Android"), androids[0]);
    // The hit goes through FirstEnemy and lands on the first Android alone: 20 - 15 leaves 5,
    // while the other two stay at 20. A newly created Android also starts at 20, so the room's
    // robots share no health with the kind.
    three.FirstEnemy("Android")->health -= 15;
    EXPECT_EQ(androids[0]->health, 5);
    EXPECT_EQ(androids[1]->health, 20);
    EXPECT_EQ(androids[2]->health, 20);
    EXPECT_EQ(CreateEnemy("Android")->health, 20);

    // Two entries of one kind add up, 1 + 2 = 3, unlike items, where the later entry leaves a
    // single copy.
    EXPECT_EQ(Robots(*world.FindRoom("Twice"), "Ingenoid").size(), 3u);
    // Counts of 0 and -2 add no robot, and Empty has to say so even though the room does have an
    // <enemies> list.
    EXPECT_TRUE(world.FindRoom("None")->enemies.Empty());
    const Room& loose = *world.FindRoom("Loose");
    // Reading a count skips leading blanks and stops at the first character that is not a digit,
    // so " 3abc" gives 3. A plus sign is accepted, so "+1" gives 1, and the room holds 3 + 1 = 4
    // robots.
    EXPECT_EQ(Robots(loose, "Mortroid").size(), 3u);
    EXPECT_EQ(Robots(loose, "Dreadbot").size(), 1u);
    EXPECT_EQ(loose.enemies.Count(), 4u);
}

TEST_F(LevelReaderTest, OnlyTheExactTextYesLocksARoom) {
    // Only room A has the exact text. The others differ in case, in a blank before or after, or in
    // the word itself, and each of them loads as an open room instead of being refused.
    World& world = Load("<level>" + kRifleOnly + R"(<rooms>
      <room name='A'><description>d</description><action>a</action><locked>Yes</locked><keycard>Pulse Rifle</keycard></room>
      <room name='B'><description>d</description><action>a</action><locked>yes</locked></room>
      <room name='C'><description>d</description><action>a</action><locked>YES</locked></room>
      <room name='D'><description>d</description><action>a</action><locked> Yes</locked></room>
      <room name='E'><description>d</description><action>a</action><locked>Yes </locked></room>
      <room name='F'><startRoom/><description>d</description><action>a</action><locked>No</locked></room>
      <room name='G'><description>d</description><action>a</action><locked>true</locked></room>
    </rooms></level>)");
    std::string locked;
    // Collecting the names rather than counting makes a failure readable: if room B were locked
    // too, its letter would appear in the string.
    for (const auto& [name, room] : world.rooms) {
        if (room->locked) {
            locked += name;
        }
    }
    EXPECT_EQ(locked, "A");
}

TEST_F(LevelReaderTest, AWaypointWithoutTextLeadsToNull) {
    World& world = Load("<level>" + kRifleOnly + R"(<rooms>
      <room name='Hangar'>
        <startRoom/><description>d</description><action>a</action><locked>No</locked>
        <waypoint>
          <room direction='North'>Nowhere At All</room>
          <room direction='East'/>
          <room direction='South'></room>
          <room direction='Up'><![CDATA[]]></room>
          <room direction='Down'> Hangar </room>
        </waypoint>
      </room>
    </rooms></level>)");
    // "null" is here the four-letter text, stored like any room name, not a null pointer. A
    // missing text, an empty element and an empty CDATA block all end up as it, while " Hangar "
    // keeps its blanks and so does not name the Hangar.
    EXPECT_EQ(Ways(*world.FindRoom("Hangar")),
              (std::map<std::string, std::string>{{"Down", " Hangar "},
                                                  {"East", "null"},
                                                  {"North", "Nowhere At All"},
                                                  {"South", "null"},
                                                  {"Up", "null"}}));
}

TEST_F(LevelReaderTest, ThePlayerStartsInTheLastStartRoom) {
    // The mark counts by being there, whatever text it holds. Third comes last in the file but has
    // no mark, so the rule is the last marked room, not the last room.
    World& world = Load("<level>" + kRifleOnly + R"(<rooms>
      <room name='First'><startRoom/><description>d</description><action>a</action><locked>No</locked></room>
      <room name='Second'><startRoom>any text</startRoom><description>d</description><action>a</action><locked>No</locked></room>
      <room name='Third'><description>d</description><action>a</action><locked>No</locked></room>
    </rooms></level>)");
    const Player& player = Player::GetInstance();
    EXPECT_EQ(player.currentRoom, world.FindRoom("Second"));
    EXPECT_EQ(player.startRoom, world.FindRoom("Second"));
}

TEST_F(LevelReaderTest, ItemsAreMadeByTheirKindAndReadTheirOwnValuesOnly) {
    World& world = Load(R"(<level><pickables>
      <pickable type='Weapon'><name>Capital Gun</name><damage>99</damage></pickable>
      <pickable type='grenade'><name>Odd Thing</name></pickable>
      <pickable type='special'><name>Relic</name><description>An old relic.</description></pickable>
      <pickable type='firstAid'><name>PainKiller</name><damage>30</damage><health>50</health></pickable>
      <pickable type='weapon'><name>Neutralizer</name><health>40</health><damage>60</damage></pickable>
      <pickable type='weapon'><name>Stick</name></pickable>
      <pickable type='electronic'><name>IC Chip</name></pickable>
      )" + kRifle + R"(
    </pickables>)" + kStartRoom +
                        "</level>");
    // Kinds are matched by exact case, so 'Weapon' is as unknown as 'grenade'. Such entries are
    // left out without the level being refused.
    EXPECT_EQ(world.FindPickable("Capital Gun"), nullptr);
    EXPECT_EQ(world.FindPickable("Odd Thing"), nullptr);
    EXPECT_EQ(world.pickables.size(), 6u);  // five and the rifle

    Object* relic = world.FindPickable("Relic");
    ASSERT_NE(relic, nullptr);
    // An item of type 'special' is made as a Special, the class consoles use, but it is stored
    // among the items. FindSpecial must not find it, and the list of consoles stays empty.
    EXPECT_NE(dynamic_cast<Special*>(relic), nullptr);
    EXPECT_FALSE(dynamic_cast<Special*>(relic)->activated);
    EXPECT_EQ(relic->description, "An old relic.");
    EXPECT_EQ(world.FindSpecial("Relic"), nullptr);
    EXPECT_TRUE(world.specials.empty());

    // A dynamic_cast of a null pointer gives null, so the check below catches both an item that
    // was not loaded and one of the wrong kind.
    auto* painKiller = dynamic_cast<firstAidBox*>(world.FindPickable("PainKiller"));
    ASSERT_NE(painKiller, nullptr);
    // The entry does carry <damage>30</damage>, but that value belongs to weapons, so a first aid
    // item still reports 0.
    EXPECT_EQ(DamageOf(painKiller), 0);
    EXPECT_EQ(painKiller->description, "");

    auto* neutralizer = dynamic_cast<Weapon*>(world.FindPickable("Neutralizer"));
    ASSERT_NE(neutralizer, nullptr);
    // The mirror case: the weapon takes its damage of 60 and disregards the health of 40 in the
    // same entry.
    EXPECT_EQ(neutralizer->damage, 60);

    auto* stick = dynamic_cast<Weapon*>(world.FindPickable("Stick"));
    ASSERT_NE(stick, nullptr);
    // A weapon without <damage> is accepted and does 0, just as an item without <description> gets
    // an empty one.
    EXPECT_EQ(stick->damage, 0);

    Object* chip = world.FindPickable("IC Chip");
    ASSERT_NE(dynamic_cast<Electronic*>(chip), nullptr);
    EXPECT_EQ(chip->name, "IC Chip");
    EXPECT_EQ(chip->description, "");
}

TEST_F(LevelReaderTest, TextsAreKeptAsWrittenWithEntitiesDecoded) {
    World& world = Load(R"(<level>
      <pickables><pickable type='electronic'><name> Spaced &amp; Odd </name><description>  two  </description></pickable>)" +
                        kRifle + "</pickables>" + kStartRoom + "</level>");
    // The blanks are part of the key as well as of the stored name, and &amp; has become a plain
    // &. A lookup with the blanks trimmed must therefore find nothing.
    Object* item = world.FindPickable(" Spaced & Odd ");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->name, " Spaced & Odd ");
    EXPECT_EQ(item->description, "  two  ");
    EXPECT_EQ(world.FindPickable("Spaced & Odd"), nullptr);
}

TEST_F(LevelReaderTest, ARoomsCharacterIsTheVeryCharacterOfTheLevel) {
    World& world = Load("<level>" + kRifleOnly + R"(
      <friendlies>
        <friendly><name>Captain</name><reward>r</reward><dialog>d</dialog><description>c</description></friendly>
      </friendlies>
      <rooms>
        <room name='Bridge'><startRoom/><description>d</description><action>a</action><locked>No</locked>
          <friendlies><friendly name='Captain'/></friendlies></room>
        <room name='Galley'><description>d</description><action>a</action><locked>No</locked>
          <friendlies><friendly name='Captain'/></friendlies></room>
      </rooms>
    </level>)");
    Friendly* captain = world.FindFriendly("Captain");
    ASSERT_NE(captain, nullptr);
    Friendly* onBridge = world.FindRoom("Bridge")->friendlies.at("Captain");
    EXPECT_EQ(onBridge, captain);
    EXPECT_EQ(world.FindRoom("Galley")->friendlies.at("Captain"), captain);
    // The quest is marked done through the Bridge and then read through the Galley and the World.
    // It shows in all three because the rooms hold pointers to one character; with copies it could
    // be done in one room and open in another.
    onBridge->questDone = true;
    EXPECT_TRUE(world.FindRoom("Galley")->friendlies.at("Captain")->questDone);
    EXPECT_TRUE(captain->questDone);
}

TEST_F(LevelReaderTest, TheSmallestLevelGivesItsRoomItsRifleAndTheFourKindRobots) {
    World& world = Load("<level>" + kRifleOnly + kStartRoom + "</level>");
    EXPECT_EQ(world.pickables.size(), 1u);
    EXPECT_TRUE(world.specials.empty());
    EXPECT_TRUE(world.friendlies.empty());
    EXPECT_EQ(world.rooms.size(), 1u);
    // The fields stand in the order the rows below give them: name, health, attack, hostile.
    struct KindValues {
        const char* name;
        std::int32_t health;
        std::int32_t attack;
        bool hostile;
    };
    // The level text says nothing about robots, so these values come from the game itself. The
    // Android is the one kind of the four that does not start hostile.
    for (const KindValues& kind :
         {KindValues{"Android", 20, 20, false}, KindValues{"Dreadbot", 200, 100, true},
          KindValues{"Ingenoid", 50, 30, true}, KindValues{"Mortroid", 120, 80, true}}) {
        // CreateEnemy returns an optional, so it has to be checked before use; the ASSERT ends the
        // test instead of reading an empty one.
        std::optional<Enemy> robot = CreateEnemy(kind.name);
        ASSERT_TRUE(robot) << kind.name;
        EXPECT_EQ(world.FindEnemy(kind.name)->name, kind.name);
        EXPECT_EQ(robot->GetName(), kind.name);
        EXPECT_EQ(robot->health, kind.health) << kind.name;
        EXPECT_EQ(robot->attack, kind.attack) << kind.name;
        EXPECT_EQ(robot->hostile, kind.hostile) << kind.name;
        EXPECT_FALSE(robot->hacked);
    }
    const Player& player = Player::GetInstance();
    EXPECT_EQ(player.currentRoom, world.FindRoom("Hangar"));
    EXPECT_EQ(player.weapon, world.FindPickable("Pulse Rifle"));
}

// A refused level: the problems come back, and nothing found after the first
// of them is loaded, not even the kind robots.
TEST_F(LevelReaderTest, ARefusedLevelLoadsNothingAfterItsFirstProblem) {
    World& world = World::GetInstance();
    tinyxml2::XMLDocument document;
    // The joined text is a temporary that lives only until this statement ends. That is long
    // enough, since Parse copies the text into the document.
    ASSERT_EQ(document.Parse(("<level>" + kItems + R"(<rooms>
      <room name='Before'><description>d</description><action>a</action><locked>No</locked></room>
      <room name='Broken'><description>d</description><action>a</action></room>
      <room name='After'><startRoom/><description>d</description><action>a</action><locked>No</locked></room>
    </rooms></level>)")
                                 .c_str()),
              tinyxml2::XML_SUCCESS);
    std::vector<LevelProblem> problems = world.LoadLevel(document.RootElement());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].message, "room \"Broken\" has no <locked>");
    // Loading is not undone on refusal: both items and the room before the broken one stay in the
    // World. The broken room itself is not added, nor is the correct one after it, although that
    // is the start room.
    EXPECT_EQ(world.pickables.size(), 2u);
    EXPECT_NE(world.FindRoom("Before"), nullptr);
    EXPECT_EQ(world.FindRoom("Broken"), nullptr);
    EXPECT_EQ(world.FindRoom("After"), nullptr);

    // What the refused level left behind has to go first, so that the second load begins with an
    // empty World. The document can be used again, because Parse clears its old content.
    ForgetGame();
    ASSERT_EQ(document.Parse("<level/>"), tinyxml2::XML_SUCCESS);
    EXPECT_EQ(World::GetInstance().LoadLevel(document.RootElement()).size(), 2u);
}

// The game hands its document over: the rooms' texts are read where they lie
// in it, and the World loaded so is the one a copying load makes.
TEST_F(LevelReaderTest, AWorldThatKeepsItsDocumentHoldsWhatACopyingLoadHolds) {
    // The text mixes entities, a way without text, a repeated direction and a repeated room, the
    // cases where reading in place could differ from copying.
    std::string text = "<level>" + kItems + kConsoles + kCharacters + R"(<rooms>
      <room name='Hangar &amp; Bay'><startRoom/><description>The &lt;hangar&gt;.</description>
        <action>Doors close.</action><locked>No</locked>
        <waypoint><room direction='North'>Hall</room><room direction='East'/>
          <room direction='North'>Galley</room></waypoint>
      </room>
      <room name='Hall'><description>The hall.</description><action>Lights.</action>
        <locked>Yes</locked><keycard>PainKiller</keycard></room>
      <room name='Hall'><description>The second hall.</description><action>-</action>
        <locked>No</locked></room>
    </rooms></level>)";
    // Load destroys its document before the dump is made, so this is the reference result of a
    // World that owns its texts.
    std::string copied = DumpWorld(Load(text));
    ForgetGame();
    World& world = World::GetInstance();
    auto document = std::make_unique<tinyxml2::XMLDocument>();
    ASSERT_EQ(document->Parse(text.c_str()), tinyxml2::XML_SUCCESS);
    // Taken before the move, which leaves the unique_ptr empty. The pointer stays usable because
    // the World now owns the document and keeps it.
    const tinyxml2::XMLDocument* kept = document.get();
    // LoadLevel returns the problems it found, so an empty list means that the level was accepted.
    EXPECT_TRUE(world.LoadLevel(std::move(document)).empty());
    EXPECT_EQ(DumpWorld(world), copied);
    const Room& hangar = *world.FindRoom("Hangar & Bay");
    EXPECT_EQ(hangar.description, "The <hangar>.");
    EXPECT_EQ(Ways(hangar),
              (std::map<std::string, std::string>{{"East", "null"}, {"North", "Galley"}}));
    EXPECT_EQ(world.FindRoom("Hall")->description, "The second hall.");
    EXPECT_EQ(world.rooms.size(), 2u);
    // The texts are the document's own.
    const char* description = kept->RootElement()
                                  ->FirstChildElement("rooms")
                                  ->FirstChildElement("room")
                                  ->FirstChildElement("description")
                                  ->GetText();
    // This compares addresses, not characters: the room's description has to begin exactly where
    // the document holds it. The text contained entities, which tinyxml2 decodes within its own
    // buffer, so even the decoded text needs no copy.
    EXPECT_EQ(hangar.description.data(), description);
}

// Written with TEST and not with the fixture, as it starts the game from a path and plays commands
// instead of handing over XML.
TEST(LevelReader, ALevelOfAHundredThousandRoomsLoads) {
    constexpr int kRoomCount = 100000;
    // Declared before the session and therefore destroyed after it, so the folder outlives the
    // game that reads from it.
    TempFolder folder;
    std::string level = (folder.path / "huge.xml").string();
    std::string text =
        "<level><pickables><pickable type='weapon'><name>Pulse Rifle</name><damage>25</damage>"
        "</pickable></pickables><rooms>";
    // Each room leads North to the next, and only Room 0 carries the start mark. The last one,
    // Room 99999, points to a Room 100000 that does not exist, which a level may do.
    for (int i = 0; i < kRoomCount; ++i) {
        std::string name = "Room " + std::to_string(i);
        text += "<room name='" + name + "'>" + (i == 0 ? "<startRoom/>" : "") + "<description>" +
                name +
                " here.</description><action>-</action>"
                "<locked>No</locked><pickables><object name='Pulse Rifle'>1</object></pickables>"
                "<waypoint><room direction='North'>Room " +
                std::to_string(i + 1) + "</room></waypoint></room>";
    }
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the session opens it.
    std::ofstream(level, std::ios::binary) << text + "</rooms></level>";
    GameSession session;
    ASSERT_TRUE(session.Start(level));
    EXPECT_EQ(World::GetInstance().rooms.size(), static_cast<std::size_t>(kRoomCount));
    // Three steps North from Room 0 pass Rooms 1 and 2 and end in Room 3, so the ways of a level
    // this size are followed by name and not merely stored.
    std::string output = session.Play({"Go North", "Go North", "Go North", "Examine Room"});
    EXPECT_TRUE(Holds(output, "\nI'm in the Room 3\nRoom 3 here.\n"));
}

}  // namespace
