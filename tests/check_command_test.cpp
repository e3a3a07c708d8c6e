// quill-level check: every error of the game's own check, and the warnings.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/support/QuillLevelRun.h"
#include "tests/support/TempFolder.h"

namespace {

// The first error with its line and caret, as the game prints it when it
// refuses the level.
std::string FirstDiagnostic(const std::string& out) {
    // A diagnostic with an excerpt takes three lines: the message, the line of the level and the
    // caret under it. The first three lines are therefore the first diagnostic, provided it has an
    // excerpt.
    std::vector<std::string> lines = LinesOf(out);
    // LinesOf gives the lines without their line feeds, so these are put back to compare with the
    // game's output as it was printed. Output of fewer than three lines, such as the single line
    // for a file that cannot be read, comes back unchanged rather than being indexed past its end.
    return lines.size() < 3 ? out : lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n";
}

// This is the baseline of the other tests. PrintsTheChecksOwnWarningsWithTheirLines edits this
// same level and expects just the two warnings its edits bring, which holds only while the
// unedited file brings none. A new warning that fires on a sound station shows up here first.
TEST(CheckCommand, QuietAndZeroOnAStationWithoutFaults) {
    QuillLevelRun run = RunQuillLevelOn("tools/quest.xml", {"check"});
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

TEST(CheckCommand, ListsEveryErrorWithItsLineAndNoWarnings) {
    QuillLevelRun run = RunQuillLevelOn("tools/broken.xml", {"check"});
    EXPECT_EQ(
        run.err,
        "FILE:4: error: <pickable> has no <name>\n"
        "    <pickable type='weapon'><description>No name.</description></pickable>\n"
        "    ^\n"
        "FILE:5: error: <damage> of item \"Pulse Rifle\" must be a whole number from -2147483648 "
        "to 2147483647, not \"lots\"\n"
        "    <pickable type='weapon'><name>Pulse Rifle</name><damage>lots</damage></pickable>\n"
        "                                                    ^\n"
        "FILE:6: error: <pickable> needs a non-empty type attribute\n"
        "    <pickable><name>Typeless</name></pickable>\n"
        "    ^\n"
        "FILE:9: error: console \"Left Thruster\" has no <description>\n"
        "    <special><name>Left Thruster</name></special>\n"
        "    ^\n"
        "FILE:12: error: character \"Captain\" has no <description>\n"
        "    "
        "<friendly><name>Captain</name><reward>PainKiller</reward><dialog>Hello.</dialog></"
        "friendly>\n"
        "    ^\n"
        "FILE:15: error: room \"Hangar\" has no <action>\n"
        "    <room name='Hangar'>\n"
        "    ^\n"
        "FILE:19: error: room \"Hangar\" holds the item \"Ghost Item\", which the level's "
        "<pickables> do not define\n"
        "        <object name='Ghost Item'>1</object>\n"
        "                ^\n"
        "FILE:22: error: the robot kind \"Terminator\" in room \"Hangar\" is none of Android, "
        "Dreadbot, Ingenoid and Mortroid\n"
        "        <enemy type='Terminator'>1</enemy>\n"
        "        ^\n"
        "FILE:25: error: room \"Hangar\" has the character \"Stranger\", whom the level's "
        "<friendlies> do not define\n"
        "        <friendly name='Stranger'/>\n"
        "                  ^\n"
        "FILE:28: error: locked room \"Vault\" has no <keycard> to open it\n"
        "    <room name='Vault'>\n"
        "    ^\n"
        "FILE:33: error: the way <room> in <waypoint> of room \"Vault\" needs a non-empty "
        "direction attribute\n"
        "        <room>Hangar</room>\n"
        "        ^\n"
        "FILE:1: error: no room has <startRoom/>: the player has nowhere to start\n"
        "<level>\n"
        "^\n");
    // Errors make the status 1 however many there are: twelve here. Status 2 is kept for a wrong
    // command line.
    EXPECT_EQ(run.status, 1);
}

TEST(CheckCommand, TheGameRefusesTheLevelWithTheFirstOfTheseErrors) {
    std::string path = FixturePath("tools/broken.xml");
    GameSession session;
    // Start gives false when the game refuses the level. The assertion stops the test there, since
    // the output of a game that did start has nothing to be compared with.
    ASSERT_FALSE(session.Start(path));
    std::string first = FirstDiagnostic(RunQuillLevelOn("tools/broken.xml", {"check"}).err);
    // The game names the file by its path and the helper puts FILE in its place, so that both
    // texts can be compared wherever the fixtures lie. The exit status is part of the session's
    // output, as "{exit 1}", so this one comparison covers the refusal, its words and the status.
    EXPECT_EQ(WithFileNamedFILE(session.console.Output(), path),
              "Initializing Game...\nLoading Game Level...\n" + first + "{exit 1}\n");
}

TEST(CheckCommand, RefusesEachRoomOfMoreThanAThousandRobotsAsTheGameDoes) {
    QuillLevelRun run = RunQuillLevelOn("tools/crowded.xml", {"check"});
    EXPECT_EQ(run.err,
              "FILE:24: error: room \"Barracks\" asks for 1 \"Dreadbot\" robots, 1001 in all; at "
              "most 1000 robots are allowed in one room\n"
              "        <enemy type='Dreadbot'>1</enemy>\n"
              "        ^\n"
              "FILE:37: error: room \"Depot\" asks for 1001 \"Dreadbot\" robots; at most 1000 "
              "robots are allowed in one room\n"
              "        <enemy type='Dreadbot'>1001</enemy>\n"
              "        ^\n");
    EXPECT_EQ(run.status, 1);

    // The same file is now given to the game, to show that it has the same limit and not just the
    // check.
    std::string path = FixturePath("tools/crowded.xml");
    GameSession session;
    ASSERT_FALSE(session.Start(path));
    // Of the two rooms only "Barracks" is expected here, as the game gives up at the first error
    // and never comes to speak of "Depot".
    EXPECT_EQ(
        WithFileNamedFILE(session.console.Output(), path),
        "Initializing Game...\nLoading Game Level...\n" + FirstDiagnostic(run.err) + "{exit 1}\n");
}

// Neither file gives a level to look into, so each must bring one error and nothing after it: no
// complaint about a start room or a quest that could not be read.
TEST(CheckCommand, FilesThatAreNoLevelAtAll) {
    QuillLevelRun malformed = RunQuillLevelOn("tools/not_xml.xml", {"check"});
    EXPECT_EQ(malformed.err,
              "FILE:4: error: </rooms> does not close <room> opened at line 3\n"
              "  </rooms>\n"
              "  ^\n");
    EXPECT_EQ(malformed.status, 1);
    // A file that cannot be read has no lines, so the message has neither a line number nor an
    // excerpt. The status is 1 and not 2: the command line was in order, and only the file it
    // names was not.
    QuillLevelRun missing = RunQuillLevelOn("tools/no_such_level.xml", {"check"});
    EXPECT_EQ(missing.err, "FILE: error: cannot read the level file\n");
    EXPECT_EQ(missing.status, 1);
}

// Each warning is for something the game accepts, so the status stays 0. The warnings come in the
// order of their lines, from 12 to 118, whatever part of the check finds them. The whole output is
// compared, so a new kind of warning that fires on this level must be added to the text at the
// place its line gives it.
TEST(CheckCommand, WarnsOfEachOddityAtItsLineAndStillExitsZero) {
    QuillLevelRun run = RunQuillLevelOn("tools/odd.xml", {"check"});
    EXPECT_EQ(
        run.err,
        "FILE:12: warning: the item \"Spare Fuse\" is never in the game: no room holds it and no "
        "one hands it out\n"
        "    <pickable type='electronic'><name>Spare Fuse</name></pickable>\n"
        "    ^\n"
        "FILE:14: warning: the item \"Plasma Gun\" of type \"Weapon\" is left out of the game: the "
        "types are weapon, firstAid, electronic and special\n"
        "    <pickable type='Weapon'><name>Plasma Gun</name><damage>90</damage></pickable>\n"
        "    ^\n"
        "FILE:22: warning: the console \"Old Console\" stands in no room\n"
        "    <special><name>Old Console</name><description>Forgotten.</description></special>\n"
        "    ^\n"
        "FILE:25: warning: character \"Ambro\" hands out \"HackDex\" as a reward at the first "
        "talk, but the step of Ambro (bring \"Battery Pack\", \"Base Module\", \"ZigBee "
        "Module\" and \"IC Chip\", get \"HackDex\") gives it: that step can be skipped\n"
        "    <friendly><name>Ambro</name><reward>HackDex</reward><dialog>Parts!</"
        "dialog><description>A hacker.</description></fri...\n"
        "                                        ^\n"
        "FILE:28: warning: the character \"Stowaway\" stands in no room\n"
        "    <friendly><name>Stowaway</name><reward>Battery "
        "Pack</reward><dialog>Shh.</dialog><description>Hiding.</description><...\n"
        "    ^\n"
        "FILE:29: warning: the reward \"Soup\" of \"Cook\" is no item of the level\n"
        "    "
        "<friendly><name>Cook</name><reward>Soup</reward><dialog>Soup?</dialog><description>The "
        "cook.</description></friendly...\n"
        "    ^\n"
        "FILE:50: warning: the way West from \"Hangar\" leads to \"Nowhere\", which is no room of "
        "the level\n"
        "        <room direction='West'>Nowhere</room>\n"
        "              ^\n"
        "FILE:51: warning: the way Down from \"Hangar\" leads back into \"Hangar\": Go Down shows "
        "the room again as if the player had moved\n"
        "        <room direction='Down'>Hangar</room>\n"
        "              ^\n"
        "FILE:64: warning: the way East from \"Hall\" to \"Lab\" has no way back\n"
        "        <room direction='East'>Lab</room>\n"
        "              ^\n"
        "FILE:85: warning: the room \"Strongroom\" can never be entered: it is locked, and "
        "\"Strong Key\" lies in the locked room \"Strongroom\"\n"
        "    <room name='Strongroom'>\n"
        "    ^\n"
        "FILE:110: warning: the room \"Vault\" cannot be reached from the start room \"Hangar\"\n"
        "    <room name='Vault'>\n"
        "    ^\n"
        "FILE:118: warning: the way North from \"Vault\" to \"Hangar\" has no way back\n"
        "        <room direction='North'>Hangar</room>\n"
        "              ^\n");
    // Twelve warnings and no error leave the status at 0; only --strict would turn them into a
    // failure.
    EXPECT_EQ(run.status, 0);
}

// The item and the robot or character are each in order alone, and only their meeting in one room
// makes the trouble. So the warning points at the <room> that holds both, not at either
// definition. The level can still be won by taking the item away first, which is why this is a
// warning and the status is 0.
TEST(CheckCommand, WarnsOfAnItemThatHidesARobotOrACharacterOfItsName) {
    QuillLevelRun run = RunQuillLevelOn("tools/hidden_names.xml", {"check"});
    EXPECT_EQ(run.err,
              "FILE:202: warning: in the room \"Reactor\", the item \"Mortroid\" hides the robot "
              "\"Mortroid\"\n"
              "    <room name='Reactor'>\n"
              "    ^\n"
              "FILE:218: warning: in the room \"Bridge\", the item \"Captain\" hides the character "
              "\"Captain\"\n"
              "    <room name='Bridge'>\n"
              "    ^\n");
    EXPECT_EQ(run.status, 0);
}

// What keeps the quest from being done is an error: the game plays such a
// level, but no player wins it.
TEST(CheckCommand, NamesEveryPartOfTheQuestTheLevelLacks) {
    QuillLevelRun run = RunQuillLevelOn("tools/bare.xml", {"check"});
    // What the quest cannot do without is an error: the Nav Officer, the Navigation Console, the
    // Nav Controller, and whatever Ambro or the Captain waits for. That the items "HackDex" and
    // "Key Card NavDeck" are not defined is only a warning, since by itself it costs the player a
    // hack or a key that opens nothing. The two warnings stand among the errors, because findings
    // are ordered by their lines and not by how grave they are.
    EXPECT_EQ(
        run.err,
        "FILE:1: error: the ending cannot be reached: no character \"Nav Officer\"\n"
        "<level>\n"
        "^\n"
        "FILE:1: error: no character \"Ambro\": no one hands out the HackDex\n"
        "<level>\n"
        "^\n"
        "FILE:1: error: no character \"Captain\": no one hands out the key card \"Key Card "
        "NavDeck\"\n"
        "<level>\n"
        "^\n"
        "FILE:1: error: no console \"Left Thruster\": the Captain never hands out the key card\n"
        "<level>\n"
        "^\n"
        "FILE:1: error: no console \"Right Thruster\": the Captain never hands out the key card\n"
        "<level>\n"
        "^\n"
        "FILE:1: error: no console \"Blast Door Console\": the Captain never hands out the key "
        "card\n"
        "<level>\n"
        "^\n"
        "FILE:1: error: no console \"Quantum Core Console\": the Captain never hands out the key "
        "card\n"
        "<level>\n"
        "^\n"
        "FILE:1: error: the ending cannot be reached: no console \"Navigation Console\"\n"
        "<level>\n"
        "^\n"
        "FILE:3: error: no item \"Battery Pack\": Ambro never hands out the HackDex\n"
        "  <pickables>\n"
        "  ^\n"
        "FILE:3: error: no item \"Base Module\": Ambro never hands out the HackDex\n"
        "  <pickables>\n"
        "  ^\n"
        "FILE:3: error: no item \"ZigBee Module\": Ambro never hands out the HackDex\n"
        "  <pickables>\n"
        "  ^\n"
        "FILE:3: error: no item \"IC Chip\": Ambro never hands out the HackDex\n"
        "  <pickables>\n"
        "  ^\n"
        "FILE:3: warning: no item \"HackDex\": no robot can be hacked\n"
        "  <pickables>\n"
        "  ^\n"
        "FILE:3: warning: no item \"Key Card NavDeck\": the Captain's key card opens nothing\n"
        "  <pickables>\n"
        "  ^\n"
        "FILE:3: error: the ending cannot be reached: no item \"Nav Controller\"\n"
        "  <pickables>\n"
        "  ^\n");
    // The errors alone decide the status. The game would load this level, yet the check fails it,
    // since no player could win it.
    EXPECT_EQ(run.status, 1);
}

// The lock waits for itself. The Nav Controller lies in "Nav Deck", which needs the key card; the
// Captain gives that only once "Blast Door Console" is active; and this console stands in "Nav
// Deck". The search has to notice that it has come back to a room it is already trying to open,
// and say so, rather than go round for ever.
TEST(CheckCommand, FollowsWhatWaitsForWhatToTheLockThatNeverOpens) {
    QuillLevelRun run = RunQuillLevelOn("tools/no_keycard.xml", {"check"});
    EXPECT_EQ(run.err,
              "FILE:56: error: the ending cannot be reached: \"Nav Controller\" lies in the "
              "locked room \"Nav Deck\", and the key card is never handed out: the Captain waits "
              "for \"Blast Door Console\", which stands in the locked room \"Nav Deck\"\n"
              "    <pickable type='electronic'>\n"
              "    ^\n"
              "FILE:242: warning: the room \"Nav Deck\" can never be entered: it is locked, and "
              "the key card is never handed out: the Captain waits for \"Blast Door Console\", "
              "which stands in the locked room \"Nav Deck\"\n"
              "    <room name='Nav Deck'>\n"
              "    ^\n");
    // The error about the ending makes the status 1; the warning about the room alone would have
    // left it at 0.
    EXPECT_EQ(run.status, 1);
}

// The check's own warnings, among the others by line, each with its line.
TEST(CheckCommand, PrintsTheChecksOwnWarningsWithTheirLines) {
    std::ifstream in(FixturePath("tools/quest.xml"));
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function named text instead of a string read from the file.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The number 19 is the length of "<damage>25</damage>" and must change with it, or part of the
    // old text would stay or the text after it be eaten. Should the fixture no longer hold the
    // text, find gives npos and replace throws, so the test fails rather than running on an
    // unedited level.
    text.replace(text.find("<damage>25</damage>"), 19, "<damage>0x1F</damage>");
    // Only the first such object is changed, the one in "Landing Bay"; the 36 is again the length
    // of the text replaced. "1,000" is worth a warning because it begins like a number: the game
    // takes the 1 and drops the rest, just as it takes the 0 of "0x1F". A value that does not
    // begin with a number, like "lots" in tools/broken.xml, is an error instead.
    text.replace(text.find("<object name='PainKiller'>1</object>"), 36,
                 "<object name='PainKiller'>1,000</object>");
    TempFolder folder;
    // The blank in the file's name is deliberate: the path must come through as one argument and
    // be printed whole, or the helper would not find it to put FILE in its place.
    std::string path = (folder.path / "odd numbers.xml").string();
    // The stream is a temporary that closes at the end of this statement, so the text is fully
    // written before the check opens the file. A named stream would still be open then and might
    // hold back part of it.
    std::ofstream(path) << text;
    std::ostringstream out;
    std::ostringstream err;
    // Status 0 shows that a misread number does not fail a check that was not asked to be strict.
    EXPECT_EQ(RunQuillLevel({"check", path}, out, err), 0);
    EXPECT_EQ(out.str(), "");
    // Comparing the whole output also shows that the edits bring nothing else. Since "1,000"
    // counts as 1, there is no second warning about an item put in a room more than once.
    EXPECT_EQ(WithFileNamedFILE(err.str(), path),
              "FILE:7: warning: <damage> of item \"Pulse Rifle\" is \"0x1F\", which the game "
              "counts as 0\n"
              "      <damage>0x1F</damage>\n"
              "      ^\n"
              "FILE:122: warning: the count of item \"PainKiller\" in room \"Landing Bay\" is "
              "\"1,000\", which the game counts as 1\n"
              "        <object name='PainKiller'>1,000</object>\n"
              "        ^\n");
}

// A wrong command line is told from a bad level by its status, 2 against 1, so that a script can
// tell them apart. The usage goes to standard error, and standard output stays empty for whoever
// reads commands or a map from it.
TEST(CheckCommand, AWrongCommandLineGetsTheUsageAndStatusTwo) {
    const std::string usage =
        "usage: quill-level check [--strict] FILE\n"
        "       quill-level check --walkthrough [--verbose] [--strict] FILE\n"
        "       quill-level map FILE [--full]\n";
    std::ostringstream out;
    std::ostringstream err;
    // The empty list stands outside the loop because the loop names a failing case by its first
    // argument, and front() on an empty vector is undefined.
    EXPECT_EQ(RunQuillLevel({}, out, err), 2);
    // The cases are, in order: no file, an unknown command, two files, an option of map given to
    // check, --verbose without the --walkthrough it belongs to, and an option of check given to
    // map. None of the files named here has to exist: the arguments are refused before a file
    // matters, or the message would be about the file and the status 1.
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
    // All the runs write to the same two streams, so the usage piles up: once for the empty list
    // and once for each of the six cases in the loop, seven in all. A case added to the loop needs
    // one more usage here.
    EXPECT_EQ(err.str(), usage + usage + usage + usage + usage + usage + usage);
}

}  // namespace

namespace {

// An author's mistake that the game accepts: the level that makes it, and
// every warning it must bring, each with its line and caret.
struct Mistake {
    // The path is relative to the folder of the fixtures, and it also names the case when an
    // expectation fails.
    const char* fixture;
    // Each entry is searched for as a piece of the output, so it may stop after the message line
    // where the excerpt adds nothing. The line feed at its end still matters: "do not define"
    // followed at once by a line feed shows that no "did you mean" was added, as for "Fusion
    // Core".
    std::vector<std::string> diagnostics;
};

// The caret must point at what the author has to change. For <locked>yes</locked> it stands under
// "yes"; in "Crates &amp; barrels, fuel & oil." it passes over the well-formed reference and
// stands under the bare "&"; for an element the game does not read it stands under its "<". A
// mistake made of two places, like two rooms of one name, has an entry for each line with the same
// words, so that the author meets it at both. To add a mistake, add its fixture and its entries
// here; the test below needs no change.
const Mistake kMistakes[] = {
    {"tools/mistakes/two_rooms_one_name.xml",
     {"FILE:7: warning: the room \"Hangar\" is defined twice, at lines 7 and 24: the game keeps "
      "the one at line 24, and every way to \"Hangar\" leads there; the player starts in the one "
      "at line 7, and comes back there after a knock-out\n"
      "    <room name='Hangar'>\n"
      "    ^\n",
      "FILE:24: warning: the room \"Hangar\" is defined twice, at lines 7 and 24: the game keeps "
      "the one at line 24, and every way to \"Hangar\" leads there; the player starts in the one "
      "at line 7, and comes back there after a knock-out\n"
      "    <room name='Hangar'>\n"
      "    ^\n"}},
    {"tools/mistakes/two_start_rooms.xml",
     {"FILE:8: warning: 2 rooms are marked <startRoom/>, at lines 8 and 15: the player starts in "
      "\"Corridor\", the last of them\n"
      "      <startRoom/>\n"
      "      ^\n",
      "FILE:15: warning: 2 rooms are marked <startRoom/>, at lines 8 and 15: the player starts in "
      "\"Corridor\", the last of them\n"
      "      <startRoom/>\n"
      "      ^\n"}},
    {"tools/mistakes/locked_lower_case.xml",
     {"FILE:19: warning: <locked> of room \"Vault\" is \"yes\", which leaves the room open: only "
      "\"Yes\" locks a room, and \"No\" leaves it open\n"
      "      <locked>yes</locked>\n"
      "              ^\n"}},
    {"tools/mistakes/negative_damage.xml",
     {"FILE:7: warning: <damage> of item \"Rusty Blade\" is -120: each hit with it heals the "
      "robot by 120 instead of wounding it\n"
      "      <damage>-120</damage>\n"
      "              ^\n"}},
    {"tools/mistakes/bare_ampersand.xml",
     {"FILE:9: warning: a bare \"&\": the game shows it as it is, but other XML tools refuse the "
      "file; write \"&amp;\"\n"
      "      <description>Crates &amp; barrels, fuel & oil.</description>\n"
      "                                              ^\n"}},
    {"tools/mistakes/bare_less_than.xml",
     {"FILE:1: warning: a bare \"<\" in an attribute: the game reads it as it is, but other XML "
      "tools refuse the file; write \"&lt;\"\n"
      "<level author='Kim <kim@example.org>'>\n"
      "                   ^\n"}},
    {"tools/mistakes/latin1.xml",
     {"FILE:9: warning: the byte \\xE9 is not UTF-8: the game shows it as it is, but other XML "
      "tools refuse the file; save it as UTF-8\n"
      // The excerpt shows a byte that is not UTF-8 as "?".
      "      <description>The caf? of the station.</description>\n"
      "                          ^\n"}},
    {"tools/mistakes/odd_direction.xml",
     {"FILE:12: warning: the way \"Northeast\" from room \"Hangar\" has a direction that players "
      "are never told of: they are told to type North, South, East, West, Up or Down\n"
      "      <waypoint><room direction='Northeast'>Corridor</room></waypoint>\n"
      "                      ^\n"}},
    {"tools/mistakes/control_character.xml",
     {"FILE:9: warning: the text of <description> holds the control character \\x1B: only line "
      "feeds and tabs belong in a level's texts\n"
      "      <description>The hangar.&#27;]2;owned&#7;\n"
      "                   ^\n"}},
    {"tools/mistakes/rewards_skip_steps.xml",
     {"FILE:98: warning: character \"Ambro\" hands out \"HackDex\" as a reward at the first "
      "talk, but the step of Ambro (bring \"Battery Pack\", \"Base Module\", \"ZigBee Module\" "
      "and \"IC Chip\", get \"HackDex\") gives it: that step can be skipped\n"
      "      <reward>HackDex</reward>\n"
      "              ^\n",
      "FILE:104: warning: character \"Captain\" hands out \"Key Card NavDeck\" as a reward at the "
      "first talk, but the step of Captain (activate \"Left Thruster\", \"Right Thruster\", "
      "\"Blast Door Console\" and \"Quantum Core Console\", get \"Key Card NavDeck\") gives it: "
      "that step can be skipped\n"
      "      <reward>Key Card NavDeck</reward>\n"
      "              ^\n"}},
    {"tools/mistakes/texts_as_shown.xml",
     {"FILE:9: warning: the text of <description> holds <b> at line 9, which the game does not "
      "read: it shows only \"A glass dome full of \"\n"
      "      <description>A glass dome full of <b>stars</b>.</description>\n"
      "                   ^\n",
      "FILE:10: warning: the text of <action> holds <br> at line 10, which the game does not read: "
      "it shows only \"The hatch opens.\"\n"
      "      <action>The hatch opens.<br/>Then it shuts.</action>\n"
      "              ^\n",
      "FILE:14: warning: the text of <description> holds a comment at line 14, which the game "
      "does not read: it shows only \"Shelves\"\n"
      "      <description>Shelves<!-- of what? --> of tapes.</description>\n"
      "                   ^\n",
      "FILE:15: warning: the text of <action> is written over several indented lines: the game "
      "prints its line breaks and indentation as written; write it on one line\n"
      "      <action>\n"
      "      ^\n"}},
    {"tools/mistakes/gifts_lying_about.xml",
     {"FILE:18: warning: the item \"HackDex\" lies in the room \"Hangar\", but the step of Ambro "
      "(bring \"Battery Pack\", \"Base Module\", \"ZigBee Module\" and \"IC Chip\", get "
      "\"HackDex\") gives it: that step can be skipped\n"
      "      <pickables><object name='HackDex'>1</object><object name='Key Card "
      "NavDeck'>1</object></pickables>\n"
      "                         ^\n",
      "FILE:18: warning: the item \"Key Card NavDeck\" lies in the room \"Hangar\", but the step "
      "of "
      "Captain (activate \"Left Thruster\", \"Right Thruster\", \"Blast Door Console\" and "
      "\"Quantum Core Console\", get \"Key Card NavDeck\") gives it: that step can be skipped\n"
      "      <pickables><object name='HackDex'>1</object><object name='Key Card "
      "NavDeck'>1</object></pickables>\n"
      "                                                          ^\n"}},
    {"tools/mistakes/eight_bit_csi.xml",
     {"FILE:4: warning: the attribute note of <pickable> holds the control character U+009B: "
      "only line feeds and tabs belong in a level's texts\n"
      // The excerpt shows a control character as "?", as it does ESC.
      "    <pickable type=\"weapon\" note=\"?2J\"><name>Pulse Rifle</name><damage>25</damage>"
      "</pickable>\n"
      "                            ^\n",
      "FILE:9: warning: the text of <description> holds the control character U+009B: only line "
      "feeds and tabs belong in a level's texts\n"
      "      <description>The hangar.?31m</description>\n"
      "                   ^\n"}},
    // Names the game does not read where they stand, with the nearest the
    // format has there; letter case counts.
    {"tools/mistakes/unknown_enemies.xml",
     {"FILE:12: warning: <enemys> in <room> is not read by the game: did you mean <enemies>?\n"
      "      <enemys><enemy type='Dreadbot'>1</enemy></enemys>\n"
      "      ^\n"}},
    {"tools/mistakes/unknown_romm.xml",
     {"FILE:15: warning: <Romm> in <rooms> is not read by the game: did you mean <room>?\n"
      "    <Romm name='Vault'>\n"
      "    ^\n"}},
    {"tools/mistakes/unknown_room_capital.xml",
     {"FILE:15: warning: <Room> in <rooms> is not read by the game: did you mean <room>?\n"
      "    <Room name='Vault'>\n"
      "    ^\n"}},
    {"tools/mistakes/unknown_lock_attribute.xml",
     {"FILE:16: warning: the attribute lockd of <room> is not read by the game: did you mean "
      "<locked>?\n"
      "    <room name='Vault' lockd=\"Yes\">\n"
      "                       ^\n"}},
    // Numbers the game drops.
    {"tools/mistakes/numbers_dropped.xml",
     {"FILE:5: warning: the weapon \"Sonic Lance\" has no <damage>: a shot with it does no "
      "damage\n"
      "    <pickable type='weapon'>\n"
      "    ^\n",
      "FILE:19: warning: the count of item \"PainKiller\" in room \"Hangar\" is 3, but the game "
      "puts the item there once, whatever the count: write 1\n"
      "        <object name='PainKiller'>3</object>\n"
      "                                  ^\n",
      "FILE:20: warning: the count of item \"Pulse Rifle\" in room \"Hangar\" is 0, but the game "
      "puts the item there once, whatever the count: write 1\n"
      "        <object name='Pulse Rifle'>0</object>\n"
      "                                   ^\n"}},
    {"tools/mistakes/wielded_without_damage.xml",
     {"FILE:5: error: the weapon \"Sonic Lance\" has no <damage>: a shot with it does no damage, "
      "and the first talk to \"Guard Commander\" puts it in the player's hands\n"
      "    <pickable type='weapon'><name>Sonic Lance</name></pickable>\n"
      "    ^\n"}},
    // Names close to a defined one; the game refuses the first four.
    {"tools/mistakes/name_slips.xml",
     {"FILE:25: error: room \"Hangar\" holds the item \"Painkiller\", which the level's "
      "<pickables> do not define: did you mean \"PainKiller\"?\n"
      "      <pickables><object name='Painkiller'>1</object><object name='Fusion "
      "Core'>1</object></pickables>\n"
      "                         ^\n",
      // No defined item is close.
      "FILE:25: error: room \"Hangar\" holds the item \"Fusion Core\", which the level's "
      "<pickables> do not define\n",
      "FILE:26: error: room \"Hangar\" has the console \"Left Thrustre\", which the level's "
      "<specials> do not define: did you mean \"Left Thruster\"?\n"
      "      <special>Left Thrustre</special>\n"
      "               ^\n",
      "FILE:27: error: room \"Hangar\" has the character \"marine biologist\", whom the level's "
      "<friendlies> do not define: did you mean \"Marine Biologist\"?\n"
      "      <friendlies><friendly name='marine biologist'/></friendlies>\n"
      "                            ^\n",
      "FILE:34: error: the key card \"Vault Keycard\" of locked room \"Hydroponics Hall\" is no "
      "item of the level: did you mean \"Vault Key Card\"?\n"
      "      <keycard>Vault Keycard</keycard>\n"
      "               ^\n"}},
    {"tools/mistakes/way_slips.xml",
     {"FILE:8: warning: the reward \"Pain Killer\" of \"Medic\" is no item of the level: did you "
      "mean \"PainKiller\"?\n",
      "FILE:23: warning: the way North from \"Hangar\" leads to \"Hydroponics hall\", which is no "
      "room of the level: did you mean \"Hydroponics Hall\"?\n"
      "      <waypoint><room direction='North'>Hydroponics hall</room></waypoint>\n"
      "                      ^\n"}},
    // A blank kept at the end of a name, said at the definition though the
    // game refuses the level for the use without it; a tab shown as \t.
    {"tools/mistakes/blank_names.xml",
     {"FILE:17: error: room \"Hangar\" holds the item \"Sonic Lance\", which the level's "
      "<pickables> do not define: did you mean \"Sonic Lance \"?\n",
      "FILE:17: error: room \"Hangar\" holds the item \"Data\\tPads\", which the level's "
      "<pickables> do not define: did you mean \"Data\\tPad\"?\n",
      "FILE:6: warning: the name of item \"Sonic Lance \" ends with a blank: the game keeps it as "
      "part of the name, which every use must then have too; remove the blank\n"
      "      <name>Sonic Lance </name>\n"
      "            ^\n"}},
    // Traps: a fight at once, and one character in two rooms.
    {"tools/mistakes/traps.xml",
     {"FILE:21: warning: the start room \"Hangar\" holds a hostile \"Dreadbot\": the fight "
      "begins before the player's first command, and a knock-out wakes the player in this room, "
      "in the same fight\n"
      "      <enemies><enemy type='Android'>1</enemy><enemy type='Dreadbot'>1</enemy></enemies>\n"
      "                                                     ^\n",
      "FILE:23: warning: the character \"Captain\" stands in 2 rooms, at lines 23 and 30: it is "
      "one character, who hands out the reward once and does its step once; keep it in one "
      "room\n",
      "FILE:30: warning: the character \"Captain\" stands in 2 rooms, at lines 23 and 30: it is "
      "one character, who hands out the reward once and does its step once; keep it in one "
      "room\n"
      "      <friendlies><friendly name='Captain'/></friendlies>\n"
      "                            ^\n"}},
    // A step whose character no way leads to; the autopilot wins without
    // it, and does not call that a step a player may skip.
    {"tools/mistakes/step_cut_off.xml",
     {"FILE:97: error: the step of Ambro (bring \"Battery Pack\", \"Base Module\", \"ZigBee "
      "Module\" and \"IC Chip\", get \"HackDex\") can never be done: Ambro stands in "
      "\"Workshop\", which no way from \"Landing Bay\" leads to\n"
      "    <friendly>\n"
      "    ^\n"}},
    // The game refuses the room for want of <locked>; the misspelt name is
    // said after the error.
    {"tools/mistakes/unknown_lock_element.xml",
     {"FILE:16: error: room \"Safe\" has no <locked>\n",
      "FILE:19: warning: <lockd> in <room> is not read by the game: did you mean <locked>?\n"
      "      <lockd>Yes</lockd>\n"
      "      ^\n"}},
};

// The search goes on one character after each find, so finds that overlap count too: "aa" is found
// twice in "aaa". An empty part would be found at every position and at the end, four times in
// "abc", so a count of an empty text says nothing.
std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// Each mistake is named once at each of its lines, on standard error, and
// fails the check only with an error: the game plays the level.
TEST(CheckCommand, NamesEachMistakeTheGameAcceptsAtItsLine) {
    // Other findings may stand among the expected ones, as only the entries of the table are
    // looked for. That keeps the fixtures small: a level of two rooms need not carry a whole quest
    // to show one misspelt name. Whatever must not be said needs a test of its own, like those
    // further down.
    for (const Mistake& mistake : kMistakes) {
        SCOPED_TRACE(mistake.fixture);
        // The status is checked against the output itself: 1 if an error is printed and 0 if there
        // are only warnings. This holds for each fixture without a status in the table, and
        // catches an error that is printed but does not count, or the other way round.
        QuillLevelRun run = RunQuillLevelOn(mistake.fixture, {"check"});
        // Most of these small levels have no quest, which is an error of its own.
        EXPECT_EQ(run.status, Count(run.err, ": error: ") > 0 ? 1 : 0);
        EXPECT_EQ(run.out, "");
        for (const std::string& diagnostic : mistake.diagnostics) {
            // The count must be exactly 1: with 0 the mistake is passed over, and with 2 it is
            // said twice at one line, as could happen if two parts of the check found it
            // independently. The same words at another line do not disturb this, since each entry
            // begins with its own line number.
            EXPECT_EQ(Count(run.err, diagnostic), 1u) << diagnostic << "\nin:\n" << run.err;
        }
    }
}

// References, comments, a DOCTYPE, CDATA, UTF-8 of every length, tabs and
// line feeds are what other XML tools take too (xmllint reads this file):
// none of them is said to be a bare "&" or "<", bytes that are not UTF-8 or
// a control character.
TEST(CheckCommand, SaysNothingOfTextThatEveryXmlToolReads) {
    // This is the counterpart of the ampersand, less-than, Latin-1 and control character cases in
    // the table: the same checks must keep still where the text is well written. A check that took
    // every "&" for a bare one would pass the table and fail here.
    QuillLevelRun run = RunQuillLevelOn("tools/mistakes/well_written_text.xml", {"check"});
    // The level has no quest, which is an error of its own.
    EXPECT_EQ(run.status, 1);
    // Each word is taken from the message of one of those warnings, so finding it anywhere in the
    // output means that the warning was given. If a message is reworded, its word here must
    // follow, or this loop would pass without testing anything.
    for (const char* word : {"bare", "UTF-8", "control character"}) {
        EXPECT_EQ(Count(run.err, word), 0u) << word << " in:\n" << run.err;
    }
}

// The schema's xmlns and xsi: attributes are for editors, and markup in a
// text has a warning of its own: neither is an unknown name. A name near
// none of the format's is said without a guess.
TEST(CheckCommand, UnknownNamesLeaveTheSchemaAndTextsAloneAndGuessOnlyWhenClose) {
    // The fixture holds one name that really is unknown, <graffiti>, beside the attributes and the
    // markup that must be left alone. Exactly one warning of this kind therefore tests both sides:
    // 0 would mean that the check had gone quiet, and more that it had taken a schema attribute or
    // the <b> in a text for an unknown name.
    QuillLevelRun run = RunQuillLevelOn("tools/mistakes/unknown_names_quiet.xml", {"check"});
    EXPECT_EQ(Count(run.err, "is not read by the game"), 1u) << run.err;
    // The line feed straight after "by the game" is what shows that no guess was made; a near name
    // such as <enemys> gets ": did you mean <enemies>?" at that place.
    EXPECT_EQ(Count(run.err,
                    "FILE:14: warning: <graffiti> in <room> is not read by the game\n"
                    "      <graffiti>Kilroy</graffiti>\n"
                    "      ^\n"),
              1u)
        << run.err;
    // The <b> is not passed over in silence: it is reported once, by the warning about texts the
    // game cuts short.
    EXPECT_EQ(Count(run.err, "holds <b> at line 11"), 1u) << run.err;
}

// Two rooms of one name left the autopilot in a start room that no longer
// belongs to the station: it crashed. It now plays from there to a verdict.
// A section given twice is an error at the second, said alone: what the
// game leaves out of it would bring a warning for each thing missing. The
// walkthrough stops at it too.
TEST(CheckCommand, TheWalkthroughNamesNoStepThatCanNeverBeDoneAsSkipped) {
    // Ambro stands where no way leads, so his step is undone at the end of the walkthrough, just
    // like one that a player chose to leave out. The two must be told apart: this one is already
    // an error of the level, and a note that a player can skip it would contradict that.
    QuillLevelRun run =
        RunQuillLevelOn("tools/mistakes/step_cut_off.xml", {"check", "--walkthrough"});
    // The status comes from the error about the step, found by the check itself, and not from a
    // walkthrough that failed.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("the step of Ambro"), std::string::npos) << run.err;
    // The note on a step left out ends in "the level lets a player skip it", so the bare word is
    // enough to catch it, and catches a rewording that keeps the word as well.
    EXPECT_EQ(run.err.find("skip"), std::string::npos) << run.err;
    // Notes and verdicts alike speak of "the autopilot", so this rules out both a note on the step
    // and a report that the level could not be won.
    EXPECT_EQ(run.err.find("the autopilot"), std::string::npos) << run.err;
}

// The game reads only the first of two like sections. If the check went on after this error, each
// room or way in the second would seem to be lacking, and the one real mistake would be buried
// under its results. The comparison is with the whole output, so any finding beside the error
// fails the test.
TEST(CheckCommand, ASectionGivenTwiceIsAnErrorSaidAlone) {
    // The two cases differ in where the section belongs: <rooms> is looked for once in the level,
    // while <waypoint> may stand once in each room, so its message also names the room.
    const std::pair<const char*, std::string> kCases[] = {
        {"tools/mistakes/two_rooms_sections.xml",
         "FILE:16: error: <rooms> is given more than once: the game reads only the first, at "
         "line 7, and leaves this one out; move its <room> elements into the first <rooms> and "
         "remove this one\n"
         "  <rooms>\n"
         "  ^\n"},
        {"tools/mistakes/two_waypoints.xml",
         "FILE:13: error: <waypoint> is given more than once in room \"Hangar\": the game reads "
         "only the first, at line 12, and leaves this one out; move its <room> elements into the "
         "first <waypoint> and remove this one\n"
         "      <waypoint><room direction='Down'>Cellar</room></waypoint>\n"
         "      ^\n"},
    };
    // Each fixture is run twice, plainly and with --walkthrough, which makes four runs in all.
    for (const auto& [fixture, diagnostic] : kCases) {
        SCOPED_TRACE(fixture);
        // The type is written out for the first list so that the loop can tell what it runs over;
        // the second pair of braces then takes the same type. Braces alone would not compile.
        for (std::vector<std::string> command :
             {std::vector<std::string>{"check"}, {"check", "--walkthrough"}}) {
            QuillLevelRun run = RunQuillLevelOn(fixture, command);
            EXPECT_EQ(run.status, 1);
            // The same text is expected of both commands. With --walkthrough this shows that the
            // level is not played at all, because a walkthrough that failed would add its verdict
            // after the error.
            EXPECT_EQ(run.err, diagnostic);
            EXPECT_EQ(run.out, "");
        }
    }
}

TEST(CheckCommand, TheAutopilotPlaysTwoRoomsOfOneNameToAVerdict) {
    QuillLevelRun run =
        RunQuillLevelOn("tools/mistakes/two_rooms_one_name.xml", {"check", "--walkthrough"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    // check's own findings come first.
    EXPECT_EQ(Count(run.err, "is defined twice"), 2u) << run.err;
    // The verdict must be the last thing printed, after all that the check found. It has no line
    // number, since it speaks of the level as a whole.
    EXPECT_TRUE(run.err.ends_with(
        "FILE: error: the autopilot cannot win: the ending cannot be reached: no character "
        "\"Nav Officer\"\n"))
        << run.err;
}

// The start room that a later room of its name replaced is said once, as
// such: no room is out of reach, and no way of it is blamed on the other.
TEST(CheckCommand, TwoRoomsOfOneNameAreSaidOnceAsSuch) {
    // The replaced start room invites false findings. Looked up by name, "Hangar" is the later
    // room, so a search that went by names alone could take either room for one that is cut off,
    // or miss the way back to the other.
    QuillLevelRun run = RunQuillLevelOn("tools/mistakes/two_rooms_one_name.xml", {"check"});
    EXPECT_EQ(Count(run.err, "cannot be reached from the start room"), 0u) << run.err;
    EXPECT_EQ(Count(run.err, "has no way back"), 0u) << run.err;
    EXPECT_EQ(Count(run.err, "is defined twice"), 2u) << run.err;
}

}  // namespace
