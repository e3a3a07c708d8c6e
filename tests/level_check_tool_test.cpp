// quill-level check: every error of the game's own check, and the warnings.
#include <gtest/gtest.h>

#include "tests/support/QuillLevelRun.h"

namespace {

// The run hands back what the tool printed to each stream and its exit status. A clean level has
// to leave both streams empty: the error and warning lines of the tests below all arrive in out,
// so any finding at all would show there.
TEST(LevelCheckTool, QuietAndZeroOnAStationWithoutFaults) {
    QuillLevelRun run = RunQuillLevelOn("tools/quest.xml", {"check"});
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

TEST(LevelCheckTool, ListsEveryErrorWithItsLineAndNoWarnings) {
    QuillLevelRun run = RunQuillLevelOn("tools/broken.xml", {"check"});
    EXPECT_EQ(run.out,
              "FILE:4: error: <pickable> has no <name>\n"
              "FILE:5: error: <damage> of item \"Pulse Rifle\" must be a whole number from "
              "-2147483648 to 2147483647, not \"lots\"\n"
              "FILE:6: error: <pickable> needs a non-empty type attribute\n"
              "FILE:9: error: console \"Left Thruster\" has no <description>\n"
              "FILE:12: error: character \"Captain\" has no <description>\n"
              "FILE:15: error: room \"Hangar\" has no <action>\n"
              "FILE:19: error: room \"Hangar\" holds the item \"Ghost Item\", which the level's "
              "<pickables> do not define\n"
              "FILE:22: error: the robot kind \"Terminator\" in room \"Hangar\" is none of "
              "Android, Dreadbot, Ingenoid and Mortroid\n"
              "FILE:25: error: room \"Hangar\" has the character \"Stranger\", whom the level's "
              "<friendlies> do not define\n"
              "FILE:28: error: locked room \"Vault\" has no <keycard> to open it\n"
              "FILE:33: error: the way <room> in <waypoint> of room \"Vault\" needs a non-empty "
              "direction attribute\n"
              "FILE:1: error: no room has <startRoom/>: the player has nowhere to start\n");
    EXPECT_EQ(run.status, 1);
}

// The tool lists every error, but the game stops at the first and exits with 1. Only the first
// line of the tool's output may therefore appear in the game's console.
TEST(LevelCheckTool, TheGameRefusesTheLevelWithTheFirstOfTheseErrors) {
    std::string path = FixturePath("tools/broken.xml");
    GameSession session;
    ASSERT_FALSE(session.Start(path));
    // The expected line comes from the tool itself and not from a literal, so a message reworded
    // in only one of the two programs fails here. Calling front() relies on the fixture giving at
    // least one error.
    std::string first = LinesOf(RunQuillLevelOn("tools/broken.xml", {"check"}).out).front();
    // The console shows the real path of the fixture, which differs between machines. It is
    // replaced by FILE to match the form of the tool's lines.
    EXPECT_EQ(WithFileNamedFILE(session.console.Output(), path),
              "Initializing Game...\nLoading Game Level...\n" + first + "\n{exit 1}\n");
}

// The limit holds for the sum of a room's robots, not for each entry. In Barracks the earlier
// entries add up to 1000, which is still allowed, and the entry for 1 more makes 1001; the error
// stands at that entry. Depot goes over with a single entry of 1001, so its message gives no sum.
// Each room is counted on its own.
TEST(LevelCheckTool, RefusesEachRoomOfMoreThanAThousandRobotsAsTheGameDoes) {
    QuillLevelRun run = RunQuillLevelOn("tools/crowded.xml", {"check"});
    EXPECT_EQ(run.out,
              "FILE:24: error: room \"Barracks\" asks for 1 \"Dreadbot\" robots, 1001 in all; at "
              "most 1000 robots are allowed in one room\n"
              "FILE:37: error: room \"Depot\" asks for 1001 \"Dreadbot\" robots; at most 1000 "
              "robots are allowed in one room\n");
    EXPECT_EQ(run.status, 1);

    // The game is given the same file and stops at Barracks, so Depot must not appear in its
    // output.
    std::string path = FixturePath("tools/crowded.xml");
    GameSession session;
    ASSERT_FALSE(session.Start(path));
    EXPECT_EQ(WithFileNamedFILE(session.console.Output(), path),
              "Initializing Game...\nLoading Game Level...\n" + LinesOf(run.out).front() +
                  "\n{exit 1}\n");
}

// A file that cannot be parsed still has a line to point at, while one that cannot be read has
// none, so its message carries only the file. Both give status 1, since 2 is kept for a wrong
// command line.
TEST(LevelCheckTool, FilesThatAreNoLevelAtAll) {
    QuillLevelRun malformed = RunQuillLevelOn("tools/not_xml.xml", {"check"});
    EXPECT_EQ(malformed.out,
              "FILE:3: error: not well-formed XML: <room> is not closed by its own end tag\n");
    EXPECT_EQ(malformed.status, 1);
    QuillLevelRun missing = RunQuillLevelOn("tools/no_such_level.xml", {"check"});
    EXPECT_EQ(missing.out, "FILE: error: cannot read the level file\n");
    EXPECT_EQ(missing.status, 1);
}

// Warnings leave the status at 0, so a script can tell them from errors. Type names are matched by
// case: "Weapon" is not "weapon". Ways are one-directional: Vault leads to Hangar but Hangar not
// to Vault, which brings both the warning that Vault cannot be reached and the one that its way
// has no way back. Strongroom's key lies behind the very door it opens.
TEST(LevelCheckTool, WarnsOfEachOddityAtItsLineAndStillExitsZero) {
    QuillLevelRun run = RunQuillLevelOn("tools/odd.xml", {"check"});
    EXPECT_EQ(run.out,
              "FILE:12: warning: the item \"Spare Fuse\" is never in the game: no room holds it "
              "and no one hands it out\n"
              "FILE:14: warning: the item \"Plasma Gun\" of type \"Weapon\" is left out of the "
              "game: the types are weapon, firstAid, electronic and special\n"
              "FILE:22: warning: the console \"Old Console\" stands in no room\n"
              "FILE:28: warning: the character \"Stowaway\" stands in no room\n"
              "FILE:29: warning: the reward \"Soup\" of \"Cook\" is no item of the level\n"
              "FILE:50: warning: the way West from \"Hangar\" leads to \"Nowhere\", which is no "
              "room of the level\n"
              "FILE:64: warning: the way East from \"Hall\" to \"Lab\" has no way back\n"
              "FILE:85: warning: the room \"Strongroom\" can never be entered: it is locked, and "
              "\"Strong Key\" lies in the locked room \"Strongroom\"\n"
              "FILE:110: warning: the room \"Vault\" cannot be reached from the start room "
              "\"Hangar\"\n"
              "FILE:118: warning: the way North from \"Vault\" to \"Hangar\" has no way back\n");
    EXPECT_EQ(run.status, 0);
}

// The clash counts within one room, where the item and the robot or character share a name. It is
// a warning only, so the status stays 0.
TEST(LevelCheckTool, WarnsOfAnItemThatHidesARobotOrACharacterOfItsName) {
    QuillLevelRun run = RunQuillLevelOn("tools/hidden_names.xml", {"check"});
    EXPECT_EQ(run.out,
              "FILE:202: warning: in the room \"Reactor\", the item \"Mortroid\" hides the robot "
              "\"Mortroid\"\n"
              "FILE:218: warning: in the room \"Bridge\", the item \"Captain\" hides the "
              "character \"Captain\"\n");
    EXPECT_EQ(run.status, 0);
}

// Each missing part gets its own line even where the consequence is the same: four consoles each
// stop the Captain, and four items each stop Ambro. Lines are ordered by place and not by the
// quest, so the three reasons why the ending cannot be reached stand apart.
TEST(LevelCheckTool, NamesEveryPartOfTheQuestTheLevelLacks) {
    QuillLevelRun run = RunQuillLevelOn("tools/bare.xml", {"check"});
    EXPECT_EQ(run.out,
              "FILE:1: warning: the ending cannot be reached: no character \"Nav Officer\"\n"
              "FILE:1: warning: no character \"Ambro\": no one hands out the HackDex\n"
              "FILE:1: warning: no character \"Captain\": no one hands out the key card \"Key "
              "Card NavDeck\"\n"
              "FILE:1: warning: no console \"Left Thruster\": the Captain never hands out the "
              "key card\n"
              "FILE:1: warning: no console \"Right Thruster\": the Captain never hands out the "
              "key card\n"
              "FILE:1: warning: no console \"Blast Door Console\": the Captain never hands out "
              "the key card\n"
              "FILE:1: warning: no console \"Quantum Core Console\": the Captain never hands out "
              "the key card\n"
              "FILE:1: warning: the ending cannot be reached: no console \"Navigation Console\"\n"
              "FILE:3: warning: no item \"Battery Pack\": Ambro never hands out the HackDex\n"
              "FILE:3: warning: no item \"Base Module\": Ambro never hands out the HackDex\n"
              "FILE:3: warning: no item \"ZigBee Module\": Ambro never hands out the HackDex\n"
              "FILE:3: warning: no item \"IC Chip\": Ambro never hands out the HackDex\n"
              "FILE:3: warning: no item \"HackDex\": no robot can be hacked\n"
              "FILE:3: warning: no item \"Key Card NavDeck\": the Captain's key card opens "
              "nothing\n"
              "FILE:3: warning: the ending cannot be reached: no item \"Nav Controller\"\n");
    EXPECT_EQ(run.status, 0);
}

// The waiting runs in a circle: Nav Deck needs the key card, the Captain hands it out only after
// Blast Door Console, and that console stands in Nav Deck. The message follows the chain until it
// is back at the locked room. The same cause is told twice, once for the item the ending needs and
// once for the room.
TEST(LevelCheckTool, FollowsWhatWaitsForWhatToTheLockThatNeverOpens) {
    QuillLevelRun run = RunQuillLevelOn("tools/no_keycard.xml", {"check"});
    EXPECT_EQ(run.out,
              "FILE:56: warning: the ending cannot be reached: \"Nav Controller\" lies in the "
              "locked room \"Nav Deck\", and the key card is never handed out: the Captain waits "
              "for \"Blast Door Console\", which stands in the locked room \"Nav Deck\"\n"
              "FILE:242: warning: the room \"Nav Deck\" can never be entered: it is locked, and "
              "the key card is never handed out: the Captain waits for \"Blast Door Console\", "
              "which stands in the locked room \"Nav Deck\"\n");
    EXPECT_EQ(run.status, 0);
}

TEST(LevelCheckTool, AWrongCommandLineGetsTheUsageAndStatusTwo) {
    const std::string usage =
        "usage: quill-level check FILE\n"
        "       quill-level check --walkthrough [--verbose] FILE\n"
        "       quill-level map FILE [--full]\n";
    // Both streams are shared by all the calls below, so the usage texts pile up in err.
    std::ostringstream out;
    std::ostringstream err;
    // The empty command line is tried outside the loop because the loop's failure message calls
    // front(), which needs at least one argument.
    EXPECT_EQ(RunQuillLevel({}, out, err), 2);
    // The options are refused where they do not belong: --full goes with map, --walkthrough with
    // check, and --verbose only together with --walkthrough. Status 2, not the 1 of an unreadable
    // file, shows that the arguments themselves were turned down.
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"check"},
                                               {"inspect", "level.xml"},
                                               {"check", "a.xml", "b.xml"},
                                               {"check", "--full", "level.xml"},
                                               {"check", "--verbose", "level.xml"},
                                               {"map", "--walkthrough", "level.xml"}}) {
        EXPECT_EQ(RunQuillLevel(arguments, out, err), 2) << arguments.front();
    }
    EXPECT_EQ(out.str(), "");
    // One usage for each refused call: the empty one and the six of the loop make seven.
    EXPECT_EQ(err.str(), usage + usage + usage + usage + usage + usage + usage);
}

}  // namespace
