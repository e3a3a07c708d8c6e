// Save and Load: what the file holds byte for byte, what a refused file leaves alone,
// how a save that cannot be written keeps the earlier one, and files no honest player
// makes. Every test writes its files in a fresh temporary folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/FileSystem.h"
#include "tests/support/GameSession.h"
#include "tests/support/OutputChecks.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WorldDump.h"
#include "world/FileLimit.h"
#include "world/Object.h"
#include "world/Player.h"
#include "world/Room.h"
#include "world/World.h"

namespace fs = std::filesystem;

namespace {

// Lines that bring the player of save.xml far from the state a Load resets to: the Pulse
// Rifle's damage raised to 45, the Neutralizer in hand, health 80, the Med Bay as start
// room, standing in the Hall.
const std::vector<std::string> kFarFromReset = {
    "Talk IT Specialist", "Take Neutralizer", "Use Neutralizer",
    "Take EMP Grenade",   "Use EMP Grenade",  "Take PainKiller",
    "Go North",           "Go East",          "Go West"};

// What a Load that leaves only the Pulse Rifle puts down of that inventory, oldest first.
const std::string kFarDropped =
    " Dropped Bolts & Nuts in the room. \n Dropped Neutralizer in the room. \n"
    " Dropped PainKiller in the room. \n";

// Runs each test in a game started from save.xml, with its own temporary folder as working
// directory, so that a bare name such as "game.xml" lands there. The order of the members matters:
// inFolder is built from folder.path, and destruction runs backwards, so the game goes first and
// the folder last.
class SaveFileTest : public testing::Test {
protected:
    // The start sits in StartGame because a constructor cannot hold ASSERT_TRUE, which needs a
    // function returning void. A failed start is reported as a failure of the test.
    SaveFileTest() : inFolder(folder.path) { StartGame(); }

    // Also used in the middle of a test to begin a second game, which shows what a save carries
    // over by itself.
    void StartGame() {
        // Ends the old game before the new one is built. The assignment alone would construct the
        // second session while the first still lives, and both would work on the one World and
        // Player that GetInstance returns.
        session.reset();
        session = std::make_unique<GameSession>();
        ASSERT_TRUE(session->Start(FixturePath("save.xml")));
    }

    // Plays the lines at the main prompt until the input runs out.
    void Play(const std::vector<std::string>& lines) { session->Play(lines); }

    // The output of one Save or Load, called directly as the Save and Load commands do.
    std::string Save(const std::string& name) { return session->Save(name); }
    std::string Load(const std::string& name) { return session->Load(name); }

    TempFolder folder;
    WorkingDirectory inFolder;
    std::unique_ptr<GameSession> session;
};

// Saves a state far from the start, changes every saved field, and expects one Load to bring all
// of them back. The second half loads the same file into a new game, where only what the file
// itself holds can return.
TEST_F(SaveFileTest, LoadRestoresEveryFieldInTheSameGameAndInANewOne) {
    Play(kFarFromReset);
    const PlayerState saved = PlayerStateNow();
    // These checks make sure that the played lines really led away from the start; otherwise the
    // comparisons below could pass without Load doing anything. The 45 is the level's 25 raised by
    // 20.
    ASSERT_EQ(saved.health, 80.0f);
    ASSERT_EQ(saved.startRoom, "Med Bay");
    ASSERT_EQ(saved.weaponDamage.at("Pulse Rifle"), 45);
    ASSERT_EQ(Save("game.xml"), " Progress Saved ! \n");

    // Change every field: health, room and inventory by playing; the rest no command can
    // change back, so directly.
    Play({"Use PainKiller", "Drop Bolts & Nuts", "Go South"});
    World& world = World::GetInstance();
    Player& player = Player::GetInstance();
    player.startRoom = world.FindRoom("Hangar");
    player.weapon = world.FindPickable("Pulse Rifle");
    // The damage is a field of Weapon, not of what FindPickable returns, hence the cast. The
    // Neutralizer is the weapon in hand when the game is saved, so its damage is in the file and
    // Load has to replace this 1.
    dynamic_cast<Weapon*>(world.FindPickable("Neutralizer"))->damage = 1;
    const PlayerState changed = PlayerStateNow();
    // A field that kept its saved value here would match after the Load whether or not it was
    // restored.
    ASSERT_NE(changed.health, saved.health);
    ASSERT_NE(changed.currentRoom, saved.currentRoom);
    ASSERT_NE(changed.inventory, saved.inventory);

    // No "Dropped" lines are expected: the player now carries only things that the save lists as
    // well, and Load puts down just what the save does not name.
    EXPECT_EQ(Load("game.xml"), " Successfully Loaded game.xml\n");
    EXPECT_EQ(PlayerStateNow(), saved);

    // A new game comes with the level's damages; the save brings the weapon's back.
    StartGame();
    // Confirms that the new game forgot the raised damage, so that a 45 seen later could only come
    // from a file.
    ASSERT_EQ(PlayerStateNow().weaponDamage.at("Pulse Rifle"), 25);
    EXPECT_EQ(Load("game.xml"), " Successfully Loaded game.xml\n");
    PlayerState expected = saved;
    expected.weaponDamage["Pulse Rifle"] = 25;  // Not the weapon of the save: a fresh level.
    EXPECT_EQ(PlayerStateNow(), expected);
}

// The counterpart of the new game above: here the strengthened Pulse Rifle is itself the weapon in
// hand, so its 45 is written to the file and replaces the 25 of the fresh level.
TEST_F(SaveFileTest, RaisedDamageOfTheWeaponInUseOutlivesTheGame) {
    Play({"Talk IT Specialist", "Go North"});
    ASSERT_EQ(Save("rifle.xml"), " Progress Saved ! \n");
    StartGame();
    EXPECT_EQ(Load("rifle.xml"), " Successfully Loaded rifle.xml\n");
    PlayerState state = PlayerStateNow();
    EXPECT_EQ(state.weapon, "Pulse Rifle");
    EXPECT_EQ(state.weaponDamage.at("Pulse Rifle"), 45);
    EXPECT_EQ(state.currentRoom, "Hall");
    EXPECT_EQ(state.inventory, (std::list<std::string>{"Pulse Rifle", "Bolts & Nuts"}));
}

// Pins the exact bytes: four blanks for each level of nesting, the ampersand of "Bolts & Nuts"
// escaped, and the items in the order they were picked up. The grenade was taken but used, so it
// is not listed.
TEST_F(SaveFileTest, SavedFileIsTheDefaultPrintOfThePlayer) {
    Play({"Talk IT Specialist", "Take PainKiller", "Take EMP Grenade", "Use EMP Grenade",
          "Go North"});
    ASSERT_EQ(Save("game.xml"), " Progress Saved ! \n");
    EXPECT_EQ(ReadFile("game.xml"),
              "<Player>\n"
              "    <Health>80</Health>\n"
              "    <CurrentRoom>Hall</CurrentRoom>\n"
              "    <Weapon damage=\"45\">Pulse Rifle</Weapon>\n"
              "    <StartRoom>Hangar</StartRoom>\n"
              "    <Inventory>\n"
              "        <Pickable>Pulse Rifle</Pickable>\n"
              "        <Pickable>Bolts &amp; Nuts</Pickable>\n"
              "        <Pickable>PainKiller</Pickable>\n"
              "    </Inventory>\n"
              "</Player>\n");
}

TEST_F(SaveFileTest, HealthIsWrittenWithEightSignificantDigitsAndAnEmptyInventoryIsOneTag) {
    Player& player = Player::GetInstance();
    // Empties the list but not the hand: the weapon is a field of its own, which is why the
    // expected text still names the Pulse Rifle.
    player.inventory.clear();
    // Eight significant digits hide the rounding of a float: 0.1f is slightly more than 0.1 yet
    // prints as 0.1, and 123456789.0f is really 123456792, which prints as 1.2345679e+08.
    for (auto [health, text] : {std::pair{1234.5677f, "1234.5677"}, std::pair{-5.0f, "-5"},
                                std::pair{0.1f, "0.1"}, std::pair{123456789.0f, "1.2345679e+08"}}) {
        player.health = health;
        ASSERT_EQ(Save("game.xml"), " Progress Saved ! \n");
        EXPECT_EQ(ReadFile("game.xml"), std::string("<Player>\n"
                                                    "    <Health>") +
                                            text +
                                            "</Health>\n"
                                            "    <CurrentRoom>Hangar</CurrentRoom>\n"
                                            "    <Weapon damage=\"25\">Pulse Rifle</Weapon>\n"
                                            "    <StartRoom>Hangar</StartRoom>\n"
                                            "    <Inventory/>\n"
                                            "</Player>\n");
    }
}

TEST_F(SaveFileTest, HealthComesBackAsEightSignificantDigitsWriteIt) {
    Player& player = Player::GetInstance();
    // The large values show that the lost digits do no harm. 123456789.0f holds 123456792 and is
    // written as 1.2345679e+08, which reads as 123456790; the nearest float to that is 123456792
    // again. 2147483520 is the largest float below the 32-bit limit, so it still loads.
    for (float health : {123456789.0f, -123456789.0f, 1234.5677f, 2147483520.0f, 0.1f, -5.0f}) {
        player.health = health;
        ASSERT_EQ(Save("game.xml"), " Progress Saved ! \n");
        ASSERT_EQ(Load("game.xml"), " Successfully Loaded game.xml\n");
        EXPECT_EQ(player.health, std::trunc(health)) << health;
    }
}

TEST_F(SaveFileTest, SaveIntoAMissingFolderWritesNothing) {
    EXPECT_EQ(Save("missing/game.xml"), " Sorry ! Could not save to missing/game.xml\n");
    // An empty listing means that the missing folder was not created and that no partly written
    // file stayed behind.
    EXPECT_TRUE(FolderListing(".").empty());
}

TEST_F(SaveFileTest, SaveOntoAFolderLeavesTheFolderAsItWas) {
    fs::create_directory("old");
    // Gives the folder some content, so that a Save that removed or replaced it would be noticed.
    WriteFile("old/keep.txt", "kept");
    EXPECT_EQ(Save("old"), " Sorry ! Could not save to old\n");
    EXPECT_TRUE(fs::is_directory("old"));
    // The folder is still the only entry, so the refused Save left no file of its own beside it.
    EXPECT_EQ(FolderListing("."), std::set<std::string>{"old"});
    EXPECT_EQ(FolderListing("old"), std::set<std::string>{"keep.txt"});
    EXPECT_EQ(ReadFile("old/keep.txt"), "kept");
}

TEST_F(SaveFileTest, SaveIntoAFolderWithoutWritePermissionKeepsTheEarlierSave) {
    if (geteuid() == 0) {
        GTEST_SKIP()
            << "running as root, where folder permissions do not stop writes; "
               "AWriteCutShortByTheFileSizeLimitKeepsTheEarlierSave covers the failed write";
    }
    fs::create_directory("saves");
    ASSERT_EQ(Save("saves/game.xml"), " Progress Saved ! \n");
    const std::string earlier = ReadFile("saves/game.xml");
    // Moves the player on, so that a second save would differ from the first. Without this, an
    // overwritten file could hold the same bytes and pass for an untouched one.
    Play(kFarFromReset);
    // Mode 0555 lets the folder be listed and entered but no entry be created, renamed or removed
    // in it.
    fs::permissions("saves", fs::perms(0555));
    std::string said = Save("saves/game.xml");
    // Write permission returns before the first check, so the folder can be read and cleared away
    // whatever the checks find.
    fs::permissions("saves", fs::perms(0755));
    EXPECT_EQ(said, " Sorry ! Could not save to saves/game.xml\n");
    EXPECT_EQ(ReadFile("saves/game.xml"), earlier);
    EXPECT_EQ(FolderListing("saves"), std::set<std::string>{"game.xml"});
}

// Walks into a fight and tries Save on an existing file, Save on a new one, and Load. All three
// must give the same refusal, on disk as well as in the output.
TEST_F(SaveFileTest, SaveAndLoadAreRefusedInCombatAndTouchNoFile) {
    ASSERT_EQ(Save("game.xml"), " Progress Saved ! \n");
    const std::string earlier = ReadFile("game.xml");
    struct stat before {};
    // Keeps the inode number as well as the text. A new file renamed over game.xml would get
    // another inode, even if its bytes were equal.
    ASSERT_EQ(stat("game.xml", &before), 0);

    session->console.ClearOutput();
    // Going north leads to the Hall, and going west from there to the Brig, where the fight
    // begins.
    Play({"Go North", "Go West", "Save game.xml", "Save other.xml", "Load game.xml"});
    std::string output = session->console.Output();
    const std::string refusal = " You are in a combat ! You can't do that ! \n";
    EXPECT_NE(output.find("> Save game.xml\n" + refusal), std::string::npos) << output;
    EXPECT_NE(output.find("> Save other.xml\n" + refusal), std::string::npos) << output;
    EXPECT_NE(output.find("> Load game.xml\n" + refusal), std::string::npos) << output;

    struct stat after {};
    ASSERT_EQ(stat("game.xml", &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(ReadFile("game.xml"), earlier);
    EXPECT_EQ(FolderListing("."), std::set<std::string>{"game.xml"});
    PlayerState state = PlayerStateNow();
    // The save was made in the Hangar, so a Load that went through would have moved the player out
    // of the Brig.
    EXPECT_EQ(state.currentRoom, "Brig");
    EXPECT_TRUE(state.inCombat);
}

// ---- Files that Load refuses: the player stays exactly as before.

struct RefusedFile {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters, digits and underscores only.
    const char* label;
    const char* text;  // nullptr: no file at all
    bool wellFormed;   // false: " Wrong file name ", true: " is not a valid save file "
};

// Adds the parameter to the existing fixture through WithParamInterface. TestWithParam would not
// do, as it derives from testing::Test itself and the class would then have that base twice.
class RefusedSaveFileTest : public SaveFileTest, public testing::WithParamInterface<RefusedFile> {};

// Loads one faulty file in the far state and compares the whole player before and after. The far
// state differs from what a Load resets to, so a Load that reset first and found the fault later
// would be caught: health would go from 80 to 100.
TEST_P(RefusedSaveFileTest, ChangesNothing) {
    Play(kFarFromReset);
    const PlayerState before = PlayerStateNow();
    // With no text the file is not written at all, which is the case of a missing file.
    if (GetParam().text != nullptr) {
        WriteFile("bad.xml", GetParam().text);
    }
    std::string said = Load("bad.xml");
    // The two answers divide the table: a file that cannot be read or parsed has a wrong name,
    // while one that parses but holds a bad value is no valid save.
    EXPECT_EQ(said, GetParam().wellFormed ? " Sorry ! bad.xml is not a valid save file \n"
                                          : " Sorry ! Wrong file name bad.xml\n");
    EXPECT_EQ(PlayerStateNow(), before);
}

// Wraps the children in a Player element whose other children are all valid.
#define SAVE_WITH(children) "<Player><Health>42</Health>" children "</Player>"

// An element of that name with so many attributes, a1="1" a2="2" and so on.
std::string Crowded(const std::string& name, int attributes, const std::string& content = "") {
    std::string element = "<" + name;
    // Counts from 1 up to and including the given number, so each attribute has its own name.
    // Crowded("Player", 2) gives <Player a1="1" a2="2"></Player>.
    for (int i = 1; i <= attributes; ++i) {
        element += " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
    }
    return element + ">" + content + "</" + name + ">";
}

// One attribute more than the 256 that ValidFilesAreReadAsTheyStand loads, so the two cases
// together mark the limit. This string and the next must stay above kRefusedFiles, which keeps
// pointers into them: objects of one file are initialized in the order they are written.
const std::string kCrowdedPlayer = Crowded("Player", 257, "<Health>5</Health>");
// Here the root and the first item are fine and only the second item is overfull, which shows that
// the limit holds for nested elements too.
const std::string kCrowdedItem = "<Player><Inventory><Pickable>PainKiller</Pickable>" +
                                 Crowded("Pickable", 300, "EMP Grenade") + "</Inventory></Player>";

// Most of the well-formed cases break one value and leave the rest valid. Some are chosen by their
// numbers: 1e309 is beyond a double, 2.1474837e+09 is 2147483700 and so just above the 32-bit
// maximum of 2147483647, and &#x100000000; is 2 to the power of 32, which becomes 0 when cut to 32
// bits.
const RefusedFile kRefusedFiles[] = {
    {"missing", nullptr, false},
    {"empty", "", false},
    {"blanks_only", "  \n\t\n", false},
    {"unclosed", "<Player><Health>42</Health>", false},
    {"mismatched", "<Player><Health>42</Player></Health>", false},
    {"text_after_the_root", "<Player/>junk", false},
    {"not_xml", "Health: 42", false},
    {"no_player", "<Game><Health>5</Health></Game>", true},
    {"player_in_lower_case", "<player><Health>5</Health></player>", true},
    {"player_not_at_top", "<Game><Player><Health>5</Health></Player></Game>", true},
    {"current_room_unknown", SAVE_WITH("<CurrentRoom>Bridge</CurrentRoom>"), true},
    {"current_room_other_case", SAVE_WITH("<CurrentRoom>hall</CurrentRoom>"), true},
    {"current_room_trailing_blank", SAVE_WITH("<CurrentRoom>Hall </CurrentRoom>"), true},
    {"current_room_empty", SAVE_WITH("<CurrentRoom></CurrentRoom>"), true},
    {"current_room_no_text", SAVE_WITH("<CurrentRoom/>"), true},
    {"start_room_unknown", SAVE_WITH("<StartRoom>Sick Bay</StartRoom>"), true},
    {"start_room_no_text", SAVE_WITH("<StartRoom/>"), true},
    {"weapon_unknown", SAVE_WITH("<Weapon damage=\"5\">Laser</Weapon>"), true},
    {"weapon_not_a_weapon", SAVE_WITH("<Weapon damage=\"5\">PainKiller</Weapon>"), true},
    {"weapon_without_damage", SAVE_WITH("<Weapon>Neutralizer</Weapon>"), true},
    {"weapon_damage_not_a_number", SAVE_WITH("<Weapon damage=\"much\">Neutralizer</Weapon>"), true},
    {"weapon_damage_empty", SAVE_WITH("<Weapon damage=\"\">Neutralizer</Weapon>"), true},
    {"weapon_damage_sign_only", SAVE_WITH("<Weapon damage=\"-\">Neutralizer</Weapon>"), true},
    {"weapon_damage_too_big", SAVE_WITH("<Weapon damage=\"2147483648\">Neutralizer</Weapon>"),
     true},
    {"weapon_damage_too_small", SAVE_WITH("<Weapon damage=\"-2147483649\">Neutralizer</Weapon>"),
     true},
    {"weapon_damage_huge",
     SAVE_WITH("<Weapon damage=\"99999999999999999999\">Neutralizer</Weapon>"), true},
    {"weapon_no_text", SAVE_WITH("<Weapon damage=\"5\"/>"), true},
    {"health_not_a_number", "<Player><Health>plenty</Health></Player>", true},
    {"health_fraction_only", "<Player><Health>.5</Health></Player>", true},
    {"health_too_big", "<Player><Health>2147483648</Health></Player>", true},
    {"health_too_small", "<Player><Health>-2147483649</Health></Player>", true},
    {"health_no_text", "<Player><Health/></Player>", true},
    {"health_overflows", "<Player><Health>1e309</Health></Player>", true},
    {"health_truncation_too_big", "<Player><Health>2.1474837e+09</Health></Player>", true},
    {"health_truncation_too_small", "<Player><Health>-2.1474837e+09</Health></Player>", true},
    {"health_exponent_only", "<Player><Health>e5</Health></Player>", true},
    {"pickable_no_text",
     SAVE_WITH("<Inventory><Pickable>PainKiller</Pickable><Pickable/>"
               "</Inventory>"),
     true},
    {"pickable_empty", SAVE_WITH("<Inventory><Pickable></Pickable></Inventory>"), true},
    {"pickable_empty_cdata", SAVE_WITH("<Inventory><Pickable><![CDATA[]]></Pickable></Inventory>"),
     true},
    {"pickable_comment_and_empty_cdata",
     SAVE_WITH("<Inventory><Pickable><!-- x --><![CDATA[]]></Pickable></Inventory>"), true},
    {"current_room_empty_cdata", SAVE_WITH("<CurrentRoom><![CDATA[]]></CurrentRoom>"), true},
    {"weapon_empty_cdata", SAVE_WITH("<Weapon damage=\"5\"><![CDATA[]]></Weapon>"), true},
    {"health_empty_cdata", "<Player><Health><![CDATA[]]></Health></Player>", true},
    // Character references that the reader makes into nothing or into a NUL: an empty
    // name, or one cut short at the NUL.
    {"pickable_nul_reference", SAVE_WITH("<Inventory><Pickable>&#0;</Pickable></Inventory>"), true},
    {"pickable_empty_decimal_reference",
     SAVE_WITH("<Inventory><Pickable>&#;</Pickable></Inventory>"), true},
    {"pickable_empty_hex_reference", SAVE_WITH("<Inventory><Pickable>&#x;</Pickable></Inventory>"),
     true},
    {"pickable_reference_too_large",
     SAVE_WITH("<Inventory><Pickable>&#99999999999;</Pickable></Inventory>"), true},
    {"pickable_holding_a_nul",
     SAVE_WITH("<Inventory><Pickable>PainKiller</Pickable><Pickable>EMP&#0; Grenade</Pickable>"
               "</Inventory>"),
     true},
    {"pickable_holding_a_nul_of_a_wrapped_reference",
     SAVE_WITH("<Inventory><Pickable>EMP&#x100000000;</Pickable></Inventory>"), true},
    {"current_room_nul_reference", SAVE_WITH("<CurrentRoom>&#0;</CurrentRoom>"), true},
    {"current_room_holding_a_nul", SAVE_WITH("<CurrentRoom>Hall&#x0;</CurrentRoom>"), true},
    {"start_room_holding_a_nul", SAVE_WITH("<StartRoom>Hangar&#00;x</StartRoom>"), true},
    {"weapon_holding_a_nul", SAVE_WITH("<Weapon damage=\"5\">Neutralizer&#0;</Weapon>"), true},
    {"health_nul_reference", "<Player><Health>&#0;</Health></Player>", true},
    // An element with more attributes than a save is read with does not parse.
    {"too_many_attributes_on_the_player", kCrowdedPlayer.c_str(), false},
    {"too_many_attributes_on_an_item", kCrowdedItem.c_str(), false},
    // Everything before the fault is valid: it must not be applied either.
    {"fault_after_valid_children",
     "<Player><Health>7</Health><CurrentRoom>Hangar</CurrentRoom>"
     "<Weapon damage=\"99\">Pulse Rifle</Weapon><StartRoom>Hangar</StartRoom>"
     "<Inventory><Pickable>EMP Grenade</Pickable><Pickable/></Inventory></Player>",
     true},
    {"first_player_faulty_second_valid",
     "<Player><CurrentRoom>Nowhere</CurrentRoom></Player><Player><Health>7</Health></Player>",
     true},
};

#undef SAVE_WITH

INSTANTIATE_TEST_SUITE_P(SaveFiles, RefusedSaveFileTest, testing::ValuesIn(kRefusedFiles),
                         [](const testing::TestParamInfo<RefusedFile>& test) {
                             return std::string(test.param.label);
                         });

// A folder gets the answer of a file that cannot be read, not that of a save with bad content.
TEST_F(SaveFileTest, LoadOfAFolderIsAWrongFileName) {
    Play(kFarFromReset);
    const PlayerState before = PlayerStateNow();
    fs::create_directory("saves");
    EXPECT_EQ(Load("saves"), " Sorry ! Wrong file name saves\n");
    EXPECT_EQ(PlayerStateNow(), before);
}

TEST_F(SaveFileTest, LoadOfAnUnreadableFileIsAWrongFileName) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "running as root, where file permissions do not stop reads";
    }
    Play(kFarFromReset);
    const PlayerState before = PlayerStateNow();
    // The content is a valid save, so only the missing permission can be the reason for the
    // refusal.
    WriteFile("game.xml", "<Player><Health>5</Health></Player>");
    fs::permissions("game.xml", fs::perms::none);
    EXPECT_EQ(Load("game.xml"), " Sorry ! Wrong file name game.xml\n");
    EXPECT_EQ(PlayerStateNow(), before);
}

// A save may be as large as a level and no larger: past that it is refused by
// its size, before any of it is read. Here the save's text is followed by
// NULs (a sparse file), where the reader stops, so that it would load if read.
TEST_F(SaveFileTest, ASaveLargerThanALevelMayBeIsAWrongFileName) {
    WriteFile("big.xml", "<Player><Health>42</Health></Player>");
    fs::resize_file("big.xml", kLargestLevel);
    // At exactly the limit the file still loads, so the bound is inclusive.
    EXPECT_EQ(Load("big.xml"), " Successfully Loaded big.xml\n");
    EXPECT_EQ(Player::GetInstance().health, 42);
    Play(kFarFromReset);
    const PlayerState before = PlayerStateNow();
    // One byte more is enough for the refusal, though the readable part of the file is unchanged.
    fs::resize_file("big.xml", kLargestLevel + 1);
    EXPECT_EQ(Load("big.xml"), " Sorry ! Wrong file name big.xml\n");
    EXPECT_EQ(PlayerStateNow(), before);
}

// ---- Files that Load accepts, and what each leaves.

TEST_F(SaveFileTest, WhatAValidFileLeavesOutKeepsTheValueOfTheReset) {
    // Shows the two kinds of default behind an empty Player. Health, weapon and inventory go back
    // to 100, the Pulse Rifle and a list of just that rifle, while both rooms and the damages stay
    // as they were before the Load.
    Play(kFarFromReset);
    WriteFile("game.xml", "<Player/>");
    EXPECT_EQ(Load("game.xml"), kFarDropped + " Successfully Loaded game.xml\n");
    PlayerState state = PlayerStateNow();
    EXPECT_EQ(state.health, 100.0f);
    EXPECT_EQ(state.currentRoom, "Hall");
    EXPECT_EQ(state.startRoom, "Med Bay");
    EXPECT_EQ(state.weapon, "Pulse Rifle");
    EXPECT_EQ(state.inventory, std::list<std::string>{"Pulse Rifle"});
    // No Weapon element: no damage changes.
    EXPECT_EQ(state.weaponDamage.at("Pulse Rifle"), 45);
    EXPECT_EQ(state.weaponDamage.at("Neutralizer"), 60);
}

TEST_F(SaveFileTest, ValidFilesAreReadAsTheyStand) {
    // The dropped text defaults to that of an inventory reset to the Pulse Rifle alone. A case
    // whose Inventory names something the player carries has to give its own, shorter text.
    struct Case {
        std::string text;
        PlayerState expected;
        std::string dropped = kFarDropped;
    };
    Play(kFarFromReset);
    const PlayerState far = PlayerStateNow();
    // Builds an expected state from the far one: it applies what every Load resets, then the
    // change of the case. Each entry of the table therefore states only what its own file causes.
    auto with = [&](auto change) {
        PlayerState state = far;
        state.health = 100;
        state.weapon = "Pulse Rifle";
        state.inventory = {"Pulse Rifle"};
        change(state);
        return state;
    };
    // The Health cases follow one rule: read the longest leading decimal number, then cut its
    // fraction off. So 57.5 gives 57, "-7.9e" gives -7 because an e without digits is no exponent,
    // and "0x40" gives 0 because reading ends at the x. A number too small for a double, 1e-400,
    // counts as 0, whereas one too large is refused.
    const std::vector<Case> cases = {
        {"<Player><Health>57.5</Health></Player>", with([](auto& s) { s.health = 57; })},
        {"<Player><Health> \t-12 apples</Health></Player>", with([](auto& s) { s.health = -12; })},
        {"<Player><Health>+7</Health></Player>", with([](auto& s) { s.health = 7; })},
        {"<Player><Health>1e3</Health></Player>", with([](auto& s) { s.health = 1000; })},
        {"<Player><Health>1.2345679e+08</Health></Player>",
         with([](auto& s) { s.health = 123456790.0f; })},
        {"<Player><Health>-7.9e</Health></Player>", with([](auto& s) { s.health = -7; })},
        {"<Player><Health>0x40</Health></Player>", with([](auto& s) { s.health = 0; })},
        {"<Player><Health>1e-400</Health></Player>", with([](auto& s) { s.health = 0; })},
        // A comment before the text is no part of it.
        {"<Player><Health><!-- hp -->5</Health></Player>", with([](auto& s) { s.health = 5; })},
        // Only the first of several children of a name counts.
        {"<Player><Health>5</Health><Health>plenty</Health></Player>",
         with([](auto& s) { s.health = 5; })},
        // The first top-level Player counts; other top-level elements are ignored.
        {"<?xml version=\"1.0\"?><!-- saved --><Other/><Player><Health>5</Health></Player>"
         "<Player><Health>6</Health></Player>",
         with([](auto& s) { s.health = 5; })},
        // Order and unknown children do not matter.
        {"<Player><Score>9</Score><StartRoom>Hangar</StartRoom><CurrentRoom>Nav Deck"
         "</CurrentRoom></Player>",
         with([](auto& s) {
             s.startRoom = "Hangar";
             s.currentRoom = "Nav Deck";
         })},
        // The damage belongs to the weapon named; the others keep theirs.
        {"<Player><Weapon damage=\" 99 and more\">Neutralizer</Weapon></Player>", with([](auto& s) {
             // Weapon sets only what is in hand. With no Inventory element the list still falls
             // back to the Pulse Rifle, and the carried Neutralizer is among the things put down.
             s.weapon = "Neutralizer";
             s.weaponDamage["Neutralizer"] = 99;
         })},
        {"<Player><Weapon damage=\"-2147483648\">Pulse Rifle</Weapon></Player>",
         with([](auto& s) { s.weaponDamage["Pulse Rifle"] = -2147483648; })},
        // Inventory names are taken as they stand; only an exact "Pulse Rifle" is skipped.
        {"<Player><Inventory><Pickable>Laser Sword</Pickable><Item>EMP Grenade</Item>"
         "<Pickable>Pulse Rifle</Pickable><Pickable>Pulse Rifle </Pickable>"
         "<Pickable>Bolts &amp; Nuts</Pickable><Pickable>Laser Sword</Pickable></Inventory>"
         "</Player>",
         with([](auto& s) {
             // The reset already puts one Pulse Rifle in front, so the exact name in the file adds
             // no second one. Unknown and repeated names stay, in the order of the file, and an
             // Item element adds nothing. Bolts & Nuts is both carried and listed, so it is
             // missing from the dropped lines.
             s.inventory = {"Pulse Rifle", "Laser Sword", "Pulse Rifle ", "Bolts & Nuts",
                            "Laser Sword"};
         }),
         " Dropped Neutralizer in the room. \n Dropped PainKiller in the room. \n"},
        // As many attributes as an element may have.
        {Crowded("Player", 256, "<Health>5</Health>"), with([](auto& s) { s.health = 5; })},
        // A reference that is a character is that character; in a CDATA section it is
        // text as written; a NUL in a number ends its digits, as any other character.
        {"<Player><Health>6&#0;1</Health><Inventory><Pickable>&#x42;olts &#38; Nuts</Pickable>"
         "<Pickable><![CDATA[EMP&#0;]]></Pickable></Inventory></Player>",
         with([](auto& s) {
             // The digits end at the NUL, so "6&#0;1" gives 6 and not 61. In the names, &#x42; is
             // B and &#38; is the ampersand, which makes "Bolts & Nuts".
             s.health = 6;
             s.inventory = {"Pulse Rifle", "Bolts & Nuts", "EMP&#0;"};
         }),
         " Dropped Neutralizer in the room. \n Dropped PainKiller in the room. \n"},
        // A CDATA section with text is text.
        {"<Player><CurrentRoom><![CDATA[Nav Deck]]></CurrentRoom><Inventory><Pickable>"
         "<![CDATA[Bolts & Nuts]]></Pickable></Inventory></Player>",
         with([](auto& s) {
             // Both the room and the item have their whole name in a CDATA section; the ampersand
             // needs no escape there.
             s.currentRoom = "Nav Deck";
             s.inventory = {"Pulse Rifle", "Bolts & Nuts"};
         }),
         " Dropped Neutralizer in the room. \n Dropped PainKiller in the room. \n"},
    };
    for (const Case& each : cases) {
        // Every case starts from the same far state.
        StartGame();
        Play(kFarFromReset);
        // The expected states are built from the first run, so the replay has to reach the same
        // one. A new game is needed for each case because Load does not undo a changed damage: a
        // file without a Weapon keeps the 99 of an earlier case.
        ASSERT_EQ(PlayerStateNow(), far);
        WriteFile("game.xml", each.text);
        EXPECT_EQ(Load("game.xml"), each.dropped + " Successfully Loaded game.xml\n") << each.text;
        EXPECT_EQ(PlayerStateNow(), each.expected) << each.text;
    }
}

// ---- What Save replaces: only a save.

// What stands at the start of a save: its first element, Player, after what may
// come before it.
struct SaveTarget {
    // Only shown when a check fails, so unlike the labels of RefusedFile it may hold blanks and
    // punctuation.
    const char* label;
    // A std::string and not a C string, because one case begins with a NUL: its length of 10
    // counts that NUL and the nine characters of <Player/>.
    std::string text;
    bool replaced;
};

// Enough white space to bring the text after it to the end of the first 64 KiB.
std::string BlanksBefore(const std::string& end) {
    // The result is 65536 bytes long: "<Player>" has 8, so 65528 blanks go before it. The text
    // must not be longer than 64 KiB, or the unsigned subtraction wraps around to a huge count.
    return std::string(64 * 1024 - end.size(), ' ') + end;
}

// The cases near 64 KiB differ by a single byte. With "<Player>" the closing bracket is the last
// byte inside, and the file is replaced. With "<Player" the bracket is the first byte outside, so
// the name might go on and the file is kept.
const SaveTarget kSaveTargets[] = {
    {"an earlier save", "<Player>\n    <Health>5</Health>\n</Player>\n", true},
    {"an empty file", "", true},
    {"an empty Player", "<Player/>", true},
    {"byte-order mark, declaration, comments, processing instructions",
     "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<!-- saved <Level> -->\n\t<?game x?><Player >", true},
    {"the first element begins within 64 KiB", BlanksBefore("<Player>"), true},
    {"a level", "<?xml version=\"1.0\"?>\n<level>\n  <rooms/>\n</level>\n", false},
    {"notes", "Dear diary, the Player is lost.", false},
    {"lower case", "<player/>", false},
    {"a longer name", "<Players/>", false},
    {"text before the element", "x<Player/>", false},
    {"a document type first", "<!DOCTYPE Player><Player/>", false},
    {"an end tag first", "</Player>", false},
    {"a comment never closed", "<!-- <Player/>", false},
    {"a processing instruction never closed", "<?xml <Player/>", false},
    {"a byte-order mark after white space", " \xEF\xBB\xBF<Player/>", false},
    {"a NUL first", std::string("\0<Player/>", 10), false},
    {"the name cut off at 64 KiB", BlanksBefore("<Player") + ">", false},
    {"the first element past 64 KiB", BlanksBefore("") + "<Player/>", false},
    {"a comment past 64 KiB", "<!--" + BlanksBefore("") + "--><Player/>", false},
};

// Writes each text to the same name and saves over it. Either the file becomes a new save or it
// keeps every byte.
TEST_F(SaveFileTest, SaveReplacesOnlyASave) {
    for (const SaveTarget& target : kSaveTargets) {
        WriteFile("target.xml", target.text);
        std::string said = Save("target.xml");
        if (target.replaced) {
            EXPECT_EQ(said, " Progress Saved ! \n") << target.label;
            // The game has just started with health 100 while the earlier save in the table says
            // 5, so this beginning can only come from the new save.
            EXPECT_TRUE(ReadFile("target.xml").starts_with("<Player>\n    <Health>100</Health>"))
                << target.label;
        } else {
            EXPECT_EQ(said, " Sorry ! Could not save to target.xml\n") << target.label;
            EXPECT_EQ(ReadFile("target.xml"), target.text) << target.label;
        }
        // Holds for both outcomes: neither a finished nor a refused Save leaves a second file in
        // the folder.
        EXPECT_EQ(FolderListing("."), std::set<std::string>{"target.xml"}) << target.label;
    }
}

// The level being played, named by mistake, stays as it was: the next game starts.
TEST(SaveOverALevel, LeavesTheLevelPlayable) {
    TempFolder folder;
    const std::string level = (folder.path / "mystation.xml").string();
    // Plays a copy, so that a Save that did go through would not destroy the fixture other tests
    // start from.
    fs::copy_file(FixturePath("save.xml"), level);
    const std::string before = ReadFile(level);
    {
        // The inner scope ends this game before the level is compared and before another session
        // starts on it.
        GameSession session;
        ASSERT_TRUE(session.Start(level));
        EXPECT_EQ(session.Save(level), " Sorry ! Could not save to " + level + "\n");
    }
    EXPECT_EQ(ReadFile(level), before);
    // Through a symbolic link, the file at its end is the one asked about.
    fs::create_symlink(level, folder.path / "link.xml");
    GameSession session;
    // Starting from the same file is the real proof that the refused Save left a level that can be
    // played.
    ASSERT_TRUE(session.Start(level));
    EXPECT_EQ(session.Save((folder.path / "link.xml").string()),
              " Sorry ! Could not save to " + (folder.path / "link.xml").string() + "\n");
    EXPECT_EQ(ReadFile(level), before);
}

// ---- Files no honest player makes, and names where no file can be.

std::string SaveOnTheDock(const std::string& inventory) {
    // Fills in every part of a save with valid values and leaves only the inventory to the caller,
    // so that a test's outcome depends on that text alone.
    return "<Player><Health>100</Health><CurrentRoom>Dock</CurrentRoom><Weapon damage=\"5\">"
           "Pulse Rifle</Weapon><StartRoom>Dock</StartRoom><Inventory>" +
           inventory + "</Inventory></Player>";
}

TEST(SaveFile, ASaveNestedThousandsDeepIsAWrongFile) {
    TempFolder folder;
    std::string save = (folder.path / "deep.xml").string();
    // Every tag is closed in the right order, so only the depth of 5000 can make the reader give
    // up. The answer is that of a file that does not parse.
    WriteFile(save, "<Player>" + Repeat("<Inventory>", 5000) + Repeat("</Inventory>", 5000) +
                        "</Player>");
    GameSession session;
    ASSERT_TRUE(session.Start(FixturePath("hostile.xml")));
    std::string output = session.Play({"Load " + save});
    EXPECT_TRUE(Holds(output, "> Load " + save + "\n Sorry ! Wrong file name " + save + "\n"));
}

TEST(SaveFile, ASaveWithAMillionItemsLoads) {
    TempFolder folder;
    std::string save = (folder.path / "hoard.xml").string();
    // Each item takes 27 bytes, so the save is a little over 27 million bytes long. It has to stay
    // within kLargestLevel, or Load would refuse it by its size.
    WriteFile(save, SaveOnTheDock(Repeat("<Pickable>Trophy</Pickable>", 1000000)));
    GameSession session;
    ASSERT_TRUE(session.Start(FixturePath("hostile.xml")));
    // Takes one more item after the Load, which shows that the game goes on with so long an
    // inventory.
    std::string output = session.Play({"Load " + save, "Take Caf\xe9 Mug"});
    EXPECT_TRUE(Holds(output, " Successfully Loaded " + save + "\n"));
    EXPECT_TRUE(Holds(output, "Caf\xe9 Mug added to inventory \n"));
    const std::list<std::string>& inventory = Player::GetInstance().inventory;
    // The Pulse Rifle that Load puts first, the million trophies and the mug make 1000002. The
    // front and back checks confirm that order.
    EXPECT_EQ(inventory.size(), 1000002u);
    EXPECT_EQ(inventory.front(), "Pulse Rifle");
    EXPECT_EQ(inventory.back(), "Caf\xe9 Mug");
}

TEST(SaveFile, SavingWhereNoFileCanBeIsRefused) {
    TempFolder folder;
    std::string folderName = folder.path.string();
    std::string missing = (folder.path / "missing/game.xml").string();
    GameSession session;
    ASSERT_TRUE(session.Start(FixturePath("hostile.xml")));
    // Four names that cannot work: an existing folder, a file in a folder that does not exist, the
    // folder with a slash at its end, and a Load of the folder. Each answer repeats the name as
    // typed, the slash included.
    std::string output = session.Play({"Save " + folderName, "Save " + missing,
                                       "Save " + folderName + "/", "Load " + folderName});
    EXPECT_TRUE(Holds(
        output, "> Save " + folderName + "\n Sorry ! Could not save to " + folderName + "\n"));
    EXPECT_TRUE(
        Holds(output, "> Save " + missing + "\n Sorry ! Could not save to " + missing + "\n"));
    EXPECT_TRUE(Holds(
        output, "> Save " + folderName + "/\n Sorry ! Could not save to " + folderName + "/\n"));
    EXPECT_TRUE(
        Holds(output, "> Load " + folderName + "\n Sorry ! Wrong file name " + folderName + "\n"));
    // None of the attempts may create the missing folder or leave a file behind.
    EXPECT_TRUE(fs::is_empty(folder.path));

    // Calls Save directly with an empty name, not through a typed line. The answer is the usual
    // refusal with nothing after "to ".
    EXPECT_EQ(session.Save(""), " Sorry ! Could not save to \n");
}

}  // namespace
