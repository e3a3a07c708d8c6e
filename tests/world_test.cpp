// The records of the world: what a name stands for in a room, the robots of
// a room, the player's reset and the shared catalogue items.
#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "game/Game.h"
#include "world/Player.h"
#include "world/World.h"

namespace {

// Most names are entered under two kinds at once, so each answer shows which kind wins: Dreadbot
// is item and robot and gives Pickable, Android is robot and character and gives Enemy, Captain is
// character and console and gives Friendly. Left Thruster is a console alone, which shows that the
// last kind is still reached.
TEST(KindOfTest, TestsItemsThenRobotsThenCharactersThenConsoles) {
    // Declared before the room, so it is destroyed after it and the pointers kept in friendlies
    // stay valid for the whole test.
    Friendly captain;
    Room room;
    room.pickables["Dreadbot"] = 1;
    room.enemies.Add(*CreateEnemy("Dreadbot"));
    room.friendlies["Captain"] = &captain;
    room.specials["Captain"] = 1;
    room.specials["Left Thruster"] = 1;
    room.enemies.Add(*CreateEnemy("Android"));
    room.friendlies["Android"] = &captain;

    EXPECT_EQ(room.KindOf("Dreadbot"), RoomThing::Pickable);
    EXPECT_EQ(room.KindOf("Captain"), RoomThing::Friendly);
    EXPECT_EQ(room.KindOf("Android"), RoomThing::Enemy);
    EXPECT_EQ(room.KindOf("Left Thruster"), RoomThing::Special);
    EXPECT_EQ(room.KindOf("Nothing"), RoomThing::Nothing);
}

TEST(KindOfTest, MatchesWholeNamesExactly) {
    Room room;
    room.enemies.Add(*CreateEnemy("Dreadbot"));
    room.pickables["HackDex"] = 0;
    EXPECT_EQ(room.KindOf("Dreadbot"), RoomThing::Enemy);
    EXPECT_EQ(room.KindOf("dreadbot"), RoomThing::Nothing);
    EXPECT_EQ(room.KindOf("Dreadbot "), RoomThing::Nothing);
    EXPECT_EQ(room.KindOf(" Dreadbot"), RoomThing::Nothing);
    EXPECT_EQ(room.KindOf("Dread"), RoomThing::Nothing);
    EXPECT_EQ(room.KindOf(""), RoomThing::Nothing);
    // The count of an item does not matter, only its presence.
    EXPECT_EQ(room.KindOf("HackDex"), RoomThing::Pickable);
}

TEST(NameTableTest, KeepsNamesInByteOrderAndTheLastEntryOfAName) {
    // The eight entries hold six different names. North comes three times, with 1, 4 and 8, and
    // must end up once with 8. Byte order puts the empty name first, capitals before small letters
    // (North before north), a prefix before the longer name (Nor before North), and the non-ASCII
    // name, whose first byte is 0xC3, last.
    NameTable<int> table;
    for (auto [name, value] :
         {std::pair{"North", 1}, std::pair{"East", 2}, std::pair{"north", 3}, std::pair{"North", 4},
          std::pair{"\xC3\xA9", 5}, std::pair{"Nor", 6}, std::pair{"", 7}, std::pair{"North", 8}}) {
        table.Append(name, value);
    }
    // The names were appended out of order and with repeats; sorted order and single entries are
    // expected only once the table is sealed.
    table.Seal();
    std::vector<std::pair<std::string, int>> entries(table.begin(), table.end());
    EXPECT_EQ(entries,
              (std::vector<std::pair<std::string, int>>{
                  {"", 7}, {"East", 2}, {"Nor", 6}, {"North", 8}, {"north", 3}, {"\xC3\xA9", 5}}));
    EXPECT_EQ(table.at("North"), 8);
    EXPECT_FALSE(table.contains("Nort"));
    EXPECT_FALSE(table.contains("North "));
    EXPECT_THROW(table.at("West"), std::out_of_range);
    // Set on a sealed table must keep the order. Down is new and lands between the empty name and
    // East, at index 1, while Nor is already there and only changes its value, so six entries
    // become seven and not eight.
    table.Set("Down", 9);
    table.Set("Nor", 10);
    EXPECT_EQ(table.begin()[1], (NameTable<int>::Entry{"Down", 9}));
    EXPECT_EQ(table.at("Nor"), 10);
    EXPECT_EQ(table.size(), 7u);
    // The bound is strict: asked for a name the table holds, it passes that entry and gives the
    // one after it.
    EXPECT_EQ(table.upper_bound("Nor")->first, "North");
}

TEST(RoomRobotsTest, RobotsOfOneKindAreSeparateAndKeepTheirOrder) {
    Room room;
    Enemy wounded = *CreateEnemy("Ingenoid");
    // An unusual health marks this robot, so that the checks below can tell the first Ingenoid
    // from the two added later with 50.
    wounded.health = 7;
    room.enemies.Add(wounded);
    room.enemies.Add(*CreateEnemy("Mortroid"));
    room.enemies.Add(*CreateEnemy("Android"));
    // Adds two robots in one call, making three Ingenoids with the wounded one, and five robots in
    // the room.
    room.enemies.Add(*CreateEnemy("Ingenoid"), 2);

    Enemy* first = room.FirstEnemy("Ingenoid");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->health, 7);
    // The pointer reaches the robot in the room, not a copy: 7 - 5 leaves 2, which the walk below
    // reports, while the other two Ingenoids keep their 50.
    first->health -= 5;
    EXPECT_EQ(room.enemies.ByKind().at("Ingenoid")[1].health, 50);
    EXPECT_EQ(room.enemies.ByKind().at("Ingenoid")[2].health, 50);
    EXPECT_EQ(room.enemies.Count(), 5u);
    EXPECT_EQ(room.enemies.Count("Ingenoid"), 3u);
    EXPECT_EQ(room.enemies.Count("Dreadbot"), 0u);

    // A walk meets the kinds in byte order, one kind's robots in the order added.
    std::string walk;
    room.enemies.ForEach([&](const Enemy& robot) {
        walk += robot.GetName() + ":" + std::to_string(robot.health) + " ";
    });
    EXPECT_EQ(walk, "Android:20 Ingenoid:2 Ingenoid:50 Ingenoid:50 Mortroid:120 ");

    // Takes away the robot that was added first, the one with 2 health, so the next first one has
    // 50. The pointer taken earlier refers to the removed robot and must not be used from here on.
    room.RemoveFirstEnemy("Ingenoid");
    EXPECT_EQ(room.FirstEnemy("Ingenoid")->health, 50);
    EXPECT_EQ(room.enemies.Count("Ingenoid"), 2u);
    room.RemoveFirstEnemy("Ingenoid");
    room.RemoveFirstEnemy("Ingenoid");
    EXPECT_EQ(room.FirstEnemy("Ingenoid"), nullptr);
    EXPECT_EQ(room.KindOf("Ingenoid"), RoomThing::Nothing);
    // With no Ingenoid left, a further removal must change nothing: the Android and the Mortroid
    // remain.
    room.RemoveFirstEnemy("Ingenoid");
    EXPECT_EQ(room.enemies.Count(), 2u);
}

TEST(RoomRobotsTest, ARobotSharesItsKindsNameAndDescription) {
    const EnemyKind* kind = FindEnemyKind("Mortroid");
    ASSERT_NE(kind, nullptr);
    Enemy robot = *CreateEnemy("Mortroid");
    // The addresses are compared, not the texts, so a robot carrying its own equal copy of the
    // name would fail here.
    EXPECT_EQ(&robot.GetName(), &kind->name);
    EXPECT_EQ(&robot.GetDescription(), &kind->description);
    // What play changes stays the robot's own.
    robot.health = 1;
    robot.attack = 40;
    robot.hacked = true;
    EXPECT_EQ(kind->health, 120);
    EXPECT_EQ(kind->attack, 80);
    EXPECT_EQ(CreateEnemy("Mortroid")->health, 120);
    EXPECT_FALSE(CreateEnemy("Mortroid")->hacked);
}

TEST(RoomRobotsTest, AnAndroidTurnsHostileOnlyWhenTheRoomIsStirred) {
    std::optional<Enemy> android = CreateEnemy("Android");
    ASSERT_TRUE(android.has_value());
    EXPECT_EQ(android->health, 20);
    EXPECT_EQ(android->attack, 20);
    EXPECT_FALSE(android->hostile);
    EXPECT_FALSE(android->hacked);
    EXPECT_EQ(android->GetName(), "Android");
    EXPECT_EQ(android->GetDescription(),
              " Biped humanoid robots implanted with skin tissues easily identifiable by their "
              "queer smile in an attempt to socialize with human beings. They will attack only as "
              "last resort. Used for maintenance.");

    Room room;
    room.enemies.Add(*android);
    room.MakeEnemiesHostile();
    EXPECT_TRUE(room.FirstEnemy("Android")->hostile);

    // A room without robots must take the call too, and gain none from it.
    Room empty;
    empty.MakeEnemiesHostile();
    EXPECT_TRUE(empty.enemies.Empty());
}

TEST(RoomRobotsTest, OnlyTheFourKindsMakeRobots) {
    // Near misses of real kinds: wrong case, an unknown name, the empty name and a trailing space.
    // Making a robot and looking up its kind must agree on refusing each.
    for (const char* name : {"android", "Droid", "", "Mortroid "}) {
        EXPECT_FALSE(CreateEnemy(name).has_value()) << name;
        EXPECT_EQ(FindEnemyKind(name), nullptr) << name;
    }
}

// The world and the player are reached through shared instances, so the game is forgotten on both
// sides of each test: before, to drop what earlier tests left, and after, to leave nothing for
// later ones. The tests count on the next GetInstance call starting afresh.
class WorldTest : public testing::Test {
protected:
    void SetUp() override { ForgetGame(); }
    void TearDown() override { ForgetGame(); }

    // A catalogue holding the Pulse Rifle and the Neutralizer, made before the
    // Player so that its reset finds the rifle.
    static World& WorldWithWeapons() {
        World& world = World::GetInstance();
        for (auto [name, damage] : {std::pair{"Pulse Rifle", 25}, std::pair{"Neutralizer", 60}}) {
            auto weapon = std::make_unique<Weapon>();
            weapon->name = name;
            weapon->damage = damage;
            // Ownership moves into the world, and the table is given what Keep returns; the local
            // pointer is empty afterwards.
            world.pickables[name] = world.Keep(std::move(weapon));
        }
        return world;
    }
};

TEST_F(WorldTest, TheFourItemKindsMakeEmptyItemsOfTheirClasses) {
    std::string kinds;
    // The entry is taken by reference because its address is compared with the lookup's result
    // below; a copy would never match.
    for (const ItemKindEntry& kind : ItemKinds()) {
        std::unique_ptr<Object> item = kind.make();
        EXPECT_EQ(item->name, "") << kind.type;
        EXPECT_EQ(item->description, "") << kind.type;
        EXPECT_EQ(FindItemKind(kind.type), &kind);
        kinds += std::string(kind.type) + " ";
    }
    // The joined names fix the order of the table as well as its content.
    EXPECT_EQ(kinds, "weapon firstAid electronic special ");
    EXPECT_NE(dynamic_cast<Weapon*>(FindItemKind("weapon")->make().get()), nullptr);
    EXPECT_NE(dynamic_cast<firstAidBox*>(FindItemKind("firstAid")->make().get()), nullptr);
    EXPECT_NE(dynamic_cast<Electronic*>(FindItemKind("electronic")->make().get()), nullptr);
    // Held in a variable because two checks look at it; the items above live only until the end of
    // their own statement.
    auto special = FindItemKind("special")->make();
    ASSERT_NE(dynamic_cast<Special*>(special.get()), nullptr);
    EXPECT_FALSE(dynamic_cast<Special*>(special.get())->activated);
    EXPECT_EQ(FindItemKind("special")->kind, ItemKind::Special);
    // Types are matched exactly.
    for (const char* type : {"Weapon", "first aid", "", "specials", "weapon "}) {
        EXPECT_EQ(FindItemKind(type), nullptr) << type;
    }
    EXPECT_TRUE(World::GetInstance().rooms.empty());
}

TEST_F(WorldTest, LookupsFindExactNamesOnly) {
    World& world = WorldWithWeapons();
    Room* hall = world.NewRoom();
    hall->name = "Hall";
    // A room is found under the name it is entered with here, so this step is needed besides
    // setting its own name.
    world.rooms.Set("Hall", hall);

    EXPECT_NE(world.FindRoom("Hall"), nullptr);
    EXPECT_EQ(world.FindRoom("hall"), nullptr);
    EXPECT_EQ(world.FindRoom("null"), nullptr);
    EXPECT_EQ(world.FindPickable("Pulse Rifle "), nullptr);
    // Each lookup searches its own kind: the rifle is an item and no console, and Hall is a room
    // and no character.
    EXPECT_EQ(world.FindSpecial("Pulse Rifle"), nullptr);
    EXPECT_EQ(world.FindFriendly("Hall"), nullptr);
    EXPECT_EQ(world.FindEnemy("android"), nullptr);
    ASSERT_NE(world.FindEnemy("Android"), nullptr);
    EXPECT_EQ(world.FindEnemy("Android")->name, "Android");

    // The word null is a name like others: it finds nothing above, and finds this room once one is
    // entered under it.
    Room* nullRoom = world.NewRoom();
    nullRoom->name = "null";
    world.rooms.Set("null", nullRoom);
    ASSERT_NE(world.FindRoom("null"), nullptr);
    EXPECT_EQ(world.FindRoom("null")->name, "null");
}

TEST_F(WorldTest, ResetOutOfCombatGivesBackTheRifleAlone) {
    World& world = WorldWithWeapons();
    Player& player = Player::GetInstance();
    // No Reset has been called yet: the first GetInstance already gives the starting state.
    EXPECT_EQ(player.inventory, std::list<std::string>{"Pulse Rifle"});
    EXPECT_EQ(player.weapon, world.FindPickable("Pulse Rifle"));
    EXPECT_EQ(player.health, 100.0f);

    // The rifle is among other items, one of them held twice, so the reset must drop the rest and
    // not merely add a rifle.
    player.inventory = {"Pulse Rifle", "HackDex", "Neutralizer", "HackDex"};
    player.weapon = world.FindPickable("Neutralizer");
    player.health = 12.5f;
    player.Reset();
    EXPECT_EQ(player.inventory, std::list<std::string>{"Pulse Rifle"});
    EXPECT_EQ(player.weapon, world.FindPickable("Pulse Rifle"));
    EXPECT_EQ(player.health, 100.0f);
    EXPECT_FALSE(player.inCombat);
}

TEST_F(WorldTest, ResetInCombatKeepsInventoryAndWeaponAndEndsTheFight) {
    World& world = WorldWithWeapons();
    Player& player = Player::GetInstance();
    // The rifle is left out on purpose: a reset in combat must not put it back, though it still
    // restores health from 0 to 100.
    player.inventory = {"Neutralizer", "HackDex"};
    player.weapon = world.FindPickable("Neutralizer");
    player.health = 0.0f;
    player.inCombat = true;
    player.Reset();
    EXPECT_EQ(player.inventory, (std::list<std::string>{"Neutralizer", "HackDex"}));
    EXPECT_EQ(player.weapon, world.FindPickable("Neutralizer"));
    EXPECT_EQ(player.health, 100.0f);
    EXPECT_FALSE(player.inCombat);
}

// The inventory holds names, so it lists the rifle even when the catalogue has none, while the
// weapon pointer is null. Code that reads the weapon has to allow for this state, as WeaponName
// does by giving an empty name.
TEST_F(WorldTest, WithoutARifleInTheCatalogueThePlayerHasNoWeapon) {
    Player& player = Player::GetInstance();
    EXPECT_EQ(player.weapon, nullptr);
    EXPECT_EQ(player.WeaponName(), "");
    EXPECT_EQ(player.inventory, std::list<std::string>{"Pulse Rifle"});
    EXPECT_EQ(player.currentRoom, nullptr);
    EXPECT_EQ(player.startRoom, nullptr);
}

TEST_F(WorldTest, TheCatalogueRifleIsThePlayersWeapon) {
    World& world = WorldWithWeapons();
    Player& player = Player::GetInstance();
    auto* rifle = dynamic_cast<Weapon*>(world.FindPickable("Pulse Rifle"));
    ASSERT_NE(rifle, nullptr);
    EXPECT_EQ(DamageOf(player.weapon), 25);
    // The player points at the catalogue's own object, so a change made through the catalogue
    // shows at once in the player's weapon: 25 + 50 gives 75.
    rifle->damage += 50;
    EXPECT_EQ(DamageOf(player.weapon), 75);
    EXPECT_EQ(player.WeaponName(), "Pulse Rifle");
}

}  // namespace
