// The level check: every level the game refuses, with the exact message it
// prints, the levels it still accepts, and the refusal at start-up.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "tests/support/GameSession.h"
#include "tests/support/OutputChecks.h"
#include "tools/levelgen/LevelGenerator.h"
#include "tools/quill-level/QuillLevel.h"
#include "world/LevelCheck.h"

namespace {

// One line of the level text per entry, so a problem's line is its entry's place.
std::string Lines(std::initializer_list<std::string> lines) {
    std::string text;
    // The line end is added after the last entry too, so the text ends with "\n".
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

// The smallest set of items a level can do with: the check demands a Pulse Rifle of type weapon.
// It has no damage, which is accepted. Used as one entry of Lines, it takes up one line of the
// level.
const std::string kRifle =
    "<pickables><pickable type='weapon'><name>Pulse Rifle</name></pickable></pickables>";
// A complete room with what the check asks for: a name, a description, an action and a lock state,
// and the start room besides. The two literals join into one line. These strings must be defined
// above the tables that use them, since objects of one source file are built in the order of their
// definitions.
const std::string kHangar =
    "<room name='Hangar'><startRoom/><description>d</description><action>a</action>"
    "<locked>No</locked></room>";
// Opens a room named Hangar that is the start room; the case adds its contents.
const std::string kHangarOpen =
    "<room name='Hangar'><startRoom/><description>d</description><action>a</action>"
    "<locked>No</locked>";

// Each test runs in a process of its own, several at once: one file per process.
std::string WriteLevel(const std::string& text) {
    // The process id keeps tests that run side by side from overwriting each other's level. Within
    // one process the path stays the same, so a second call replaces the level of the first.
    std::string path = testing::TempDir() + "level_check_case_" + std::to_string(getpid()) + ".xml";
    // The unnamed stream is closed at the end of this statement, so the level is on disk before
    // the path is returned. Binary mode writes line ends and NULs as they are in the text.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// What the game would print for the level text, "level.xml" standing for its path.
std::vector<std::string> Problems(const std::string& text) {
    // Goes the way of the game in two stages. Reading the file gives at most one problem, which is
    // returned alone, because there is no sound document to check after it. Otherwise CheckLevel
    // goes through the document and gives all it finds, in its own order. An empty result means
    // that both stages accept the level.
    tinyxml2::XMLDocument document;
    std::string path = WriteLevel(text);
    std::optional<LevelProblem> problem = ReadLevelFile(path, document);
    // The file can go at once, before either way out of the function: the check below works on the
    // document in memory.
    std::filesystem::remove(path);
    if (problem) {
        return {FormatProblem("level.xml", *problem)};
    }
    std::vector<std::string> messages;
    for (const LevelProblem& found : CheckLevel(document)) {
        // The fixed name replaces the path in the temporary folder, so the expected messages do
        // not depend on the machine or the process.
        messages.push_back(FormatProblem("level.xml", found));
    }
    return messages;
}

// Attributes named from the first number on: " a1='1' a2='2'" and so on.
std::string Attributes(int count, int first = 1) {
    std::string attributes;
    // Attributes(2) gives " a1='1' a2='2'". The blank in front of each lets the result stand
    // directly behind a tag name, and the numbering keeps the names different, as an attribute
    // given twice would be another error. The values are in single quotes, so the whole can be put
    // inside a double-quoted value.
    for (int i = first; i < first + count; ++i) {
        attributes += " a" + std::to_string(i) + "='" + std::to_string(i) + "'";
    }
    return attributes;
}

// One level and the message the game must give first for it. The words in what become the name of
// the test, so two entries must not read the same once their punctuation is replaced (see
// CaseName).
struct RefusedLevel {
    const char* what;
    std::string text;
    std::string message;
};

// GoogleTest finds this function by the type of its argument and prints a parameter with it.
// Without it a failure would show the bytes of the struct.
void PrintTo(const RefusedLevel& level, std::ostream* out) {
    *out << level.what;
}

// Has no state of its own: it ties the parameter type to the TEST_P below and to the instantiation
// after the table.
class RefusedLevelTest : public testing::TestWithParam<RefusedLevel> {};

// Compares the first message alone, since that is the one the game prints at start-up. A level in
// the table may have more problems behind it. Their order and number are the matter of
// EveryProblemIsCollectedInTheOrderTheLevelIsRead.
TEST_P(RefusedLevelTest, NamesTheFirstProblemAndItsLine) {
    std::vector<std::string> problems = Problems(GetParam().text);
    // Stops the test here when the level was accepted, as front() of an empty vector is undefined.
    ASSERT_FALSE(problems.empty()) << GetParam().what;
    EXPECT_EQ(problems.front(), GetParam().message) << GetParam().what;
}

const RefusedLevel kRefusedLevels[] = {
    // The file itself.
    {"empty file", "", "level.xml: error: the file is empty"},
    {"blank file", " \n\t\n", "level.xml: error: the file is empty"},
    {"comment only", "<!-- a level will come here -->\n",
     "level.xml: error: the file has no <level> element"},
    {"element not closed", Lines({"<level>", "<rooms>", "</level>"}),
     "level.xml:3: error: </level> does not close <rooms> opened at line 2"},
    {"end tag of another name, at its own line",
     Lines({"<level>", "<rooms>", "<!-- </rooms> -->", "<room name='a &gt; b'/>", "</roomz>",
            "</level>"}),
     "level.xml:5: error: </roomz> does not close <rooms> opened at line 2"},
    {"file ends inside the level", Lines({"<level>", "<rooms>"}),
     "level.xml:2: error: not well-formed XML: the file ends before every element is closed"},
    {"attribute without quotes",
     Lines({"<level>", "<rooms>", "<room name=Hangar>", "</room>", "</rooms>", "</level>"}),
     "level.xml:3: error: not well-formed XML: a broken attribute in <room>"},
    {"attribute given twice",
     Lines({"<level>", "<rooms>", "<room name='Hangar' name='Hall'/>", "</rooms>", "</level>"}),
     "level.xml:3: error: not well-formed XML: a broken attribute in <room>"},
    {"tag broken", Lines({"<level>", "", "<name>a < b</name>", "</level>"}),
     "level.xml:3: error: not well-formed XML: a broken tag"},
    {"comment not closed", Lines({"<level>", "<!-- rooms", "</level>"}),
     "level.xml:2: error: not well-formed XML: a comment is not closed"},
    {"text after the level", Lines({"<level/>", "more"}),
     "level.xml:2: error: not well-formed XML: text outside the elements"},
    {"an element with more attributes than an element may have",
     Lines({"<level" + Attributes(256) + ">", kRifle, "<rooms>",
            "<!-- <room" + Attributes(300) + "> --><![CDATA[" + Attributes(300) + "]]>",
            "  <room name='Hangar'" + Attributes(256) + "/>", "</rooms>", "</level>"}),
     "level.xml:5: error: <room> has more than 256 attributes"},
    {"crowded before the XML reader would find anything else wrong",
     Lines({"<level>", "<rooms>", "<room" + Attributes(257) + ">", "</roomz>"}),
     "level.xml:3: error: <room> has more than 256 attributes"},
    {"root other than level", Lines({"<?xml version='1.0'?>", "<levels>", "</levels>"}),
     "level.xml:2: error: the root element is <levels>, not <level>"},
    {"root in other case", Lines({"<Level/>"}),
     "level.xml:1: error: the root element is <Level>, not <level>"},

    // Items.
    {"item without type",
     Lines({"<level>", "<pickables>", "<pickable><name>Pulse Rifle</name></pickable>",
            "</pickables>", "<rooms>", kHangar, "</rooms>", "</level>"}),
     "level.xml:3: error: <pickable> needs a non-empty type attribute"},
    {"item with empty type",
     Lines({"<level>", "<pickables>", "<pickable type=''><name>Pulse Rifle</name></pickable>",
            "</pickables>", "<rooms>", kHangar, "</rooms>", "</level>"}),
     "level.xml:3: error: <pickable> needs a non-empty type attribute"},
    {"item without name",
     Lines({"<level>", "<pickables>", "<pickable type='weapon'><name>Pulse Rifle</name></pickable>",
            "<pickable type='electronic'><description>A chip.</description></pickable>",
            "</pickables>", "<rooms>", kHangar, "</rooms>", "</level>"}),
     "level.xml:4: error: <pickable> has no <name>"},
    {"item with empty name",
     Lines({"<level>", "<pickables>", "<pickable type='weapon'><name>Pulse Rifle</name></pickable>",
            "<pickable type='electronic'>", "<name></name>", "</pickable>", "</pickables>",
            "<rooms>", kHangar, "</rooms>", "</level>"}),
     "level.xml:5: error: <name> of <pickable> is empty"},
    {"item with a name of blanks",
     Lines({"<level>", "<pickables>", "<pickable type='weapon'><name>Pulse Rifle</name></pickable>",
            "<pickable type='electronic'>", "<name>  </name>", "</pickable>", "</pickables>",
            "<rooms>", kHangar, "</rooms>", "</level>"}),
     "level.xml:5: error: <name> of <pickable> is empty"},
    {"item with a name of white space characters",
     Lines({"<level>", "<pickables>", "<pickable type='weapon'><name>Pulse Rifle</name></pickable>",
            "<pickable type='electronic'>", "<name>&#32;&#9;&#10;</name>", "</pickable>",
            "</pickables>", "<rooms>", kHangar, "</rooms>", "</level>"}),
     "level.xml:5: error: <name> of <pickable> holds only white space"},
    {"item with a blank CDATA name",
     Lines({"<level>", "<pickables>", "<pickable type='weapon'><name>Pulse Rifle</name></pickable>",
            "<pickable type='electronic'>", "<name><![CDATA[ ]]></name>", "</pickable>",
            "</pickables>", "<rooms>", kHangar, "</rooms>", "</level>"}),
     "level.xml:5: error: <name> of <pickable> holds only white space"},
    {"item with an empty CDATA name",
     Lines({"<level>", "<pickables>", "<pickable type='weapon'><name>Pulse Rifle</name></pickable>",
            "<pickable type='electronic'>", "<name><![CDATA[]]></name>", "</pickable>",
            "</pickables>", "<rooms>", kHangar, "</rooms>", "</level>"}),
     "level.xml:5: error: <name> of <pickable> is empty"},
    {"item with empty description",
     Lines({"<level>", "<pickables>", "<pickable type='weapon'><name>Pulse Rifle</name></pickable>",
            "<pickable type='electronic'><name>HackDex</name>", "<description/>", "</pickable>",
            "</pickables>", "<rooms>", kHangar, "</rooms>", "</level>"}),
     "level.xml:5: error: <description> of item \"HackDex\" is empty"},
    {"weapon with empty damage",
     Lines({"<level>", "<pickables>", "<pickable type='weapon'><name>Pulse Rifle</name>",
            "<damage></damage>", "</pickable>", "</pickables>", "<rooms>", kHangar, "</rooms>",
            "</level>"}),
     "level.xml:4: error: <damage> of item \"Pulse Rifle\" is empty"},
    {"weapon damage not a number",
     Lines({"<level>", "<pickables>", "<pickable type='weapon'><name>Pulse Rifle</name>",
            "<damage>lots</damage>", "</pickable>", "</pickables>", "<rooms>", kHangar, "</rooms>",
            "</level>"}),
     "level.xml:4: error: <damage> of item \"Pulse Rifle\" must be a whole number from "
     "-2147483648 to 2147483647, not \"lots\""},
    {"weapon damage with a blank inside its sign",
     Lines({"<level>", "<pickables>", "<pickable type='weapon'><name>Pulse Rifle</name>",
            "<damage>- 5</damage>", "</pickable>", "</pickables>", "<rooms>", kHangar, "</rooms>",
            "</level>"}),
     "level.xml:4: error: <damage> of item \"Pulse Rifle\" must be a whole number from "
     "-2147483648 to 2147483647, not \"- 5\""},
    {"weapon damage too big",
     Lines({"<level>", "<pickables>", "<pickable type='weapon'><name>Pulse Rifle</name>",
            "<damage>2147483648</damage>", "</pickable>", "</pickables>", "<rooms>", kHangar,
            "</rooms>", "</level>"}),
     "level.xml:4: error: <damage> of item \"Pulse Rifle\" must be a whole number from "
     "-2147483648 to 2147483647, not \"2147483648\""},
    {"first-aid health too small",
     Lines({"<level>", "<pickables>", "<pickable type='weapon'><name>Pulse Rifle</name></pickable>",
            "<pickable type='firstAid'><name>PainKiller</name>", "<health>-2147483649</health>",
            "</pickable>", "</pickables>", "<rooms>", kHangar, "</rooms>", "</level>"}),
     "level.xml:5: error: <health> of item \"PainKiller\" must be a whole number from "
     "-2147483648 to 2147483647, not \"-2147483649\""},
    {"first-aid with empty health",
     Lines({"<level>", "<pickables>", "<pickable type='weapon'><name>Pulse Rifle</name></pickable>",
            "<pickable type='firstAid'><name>PainKiller</name>", "<health/>", "</pickable>",
            "</pickables>", "<rooms>", kHangar, "</rooms>", "</level>"}),
     "level.xml:5: error: <health> of item \"PainKiller\" is empty"},

    // Consoles.
    {"console without name",
     Lines({"<level>", kRifle, "<specials>", "<special><description>d</description></special>",
            "</specials>", "<rooms>", kHangar, "</rooms>", "</level>"}),
     "level.xml:4: error: <special> has no <name>"},
    {"console without description",
     Lines({"<level>", kRifle, "<specials>", "<special><name>Left Thruster</name></special>",
            "</specials>", "<rooms>", kHangar, "</rooms>", "</level>"}),
     "level.xml:4: error: console \"Left Thruster\" has no <description>"},
    {"console with empty description",
     Lines({"<level>", kRifle, "<specials>", "<special><name>Left Thruster</name>",
            "<description>   </description></special>", "</specials>", "<rooms>", kHangar,
            "</rooms>", "</level>"}),
     "level.xml:5: error: <description> of console \"Left Thruster\" is empty"},

    // Characters.
    {"character without name",
     Lines({"<level>", kRifle, "<friendlies>",
            "<friendly><reward>r</reward><dialog>d</dialog><description>c</description></friendly>",
            "</friendlies>", "<rooms>", kHangar, "</rooms>", "</level>"}),
     "level.xml:4: error: <friendly> has no <name>"},
    {"character without reward",
     Lines({"<level>", kRifle, "<friendlies>",
            "<friendly><name>Ambro</name><dialog>d</dialog><description>c</description></friendly>",
            "</friendlies>", "<rooms>", kHangar, "</rooms>", "</level>"}),
     "level.xml:4: error: character \"Ambro\" has no <reward>"},
    {"character without dialog",
     Lines({"<level>", kRifle, "<friendlies>",
            "<friendly><name>Ambro</name><reward>r</reward><description>c</description></friendly>",
            "</friendlies>", "<rooms>", kHangar, "</rooms>", "</level>"}),
     "level.xml:4: error: character \"Ambro\" has no <dialog>"},
    {"character without description",
     Lines({"<level>", kRifle, "<friendlies>",
            "<friendly><name>Ambro</name><reward>r</reward><dialog>d</dialog></friendly>",
            "</friendlies>", "<rooms>", kHangar, "</rooms>", "</level>"}),
     "level.xml:4: error: character \"Ambro\" has no <description>"},
    {"character with empty dialog",
     Lines({"<level>", kRifle, "<friendlies>", "<friendly><name>Ambro</name><reward>r</reward>",
            "<dialog/>", "<description>c</description></friendly>", "</friendlies>", "<rooms>",
            kHangar, "</rooms>", "</level>"}),
     "level.xml:5: error: <dialog> of character \"Ambro\" is empty"},

    // Rooms.
    {"room without name",
     Lines({"<level>", kRifle, "<rooms>", kHangar,
            "<room><description>d</description><action>a</action><locked>No</locked></room>",
            "</rooms>", "</level>"}),
     "level.xml:5: error: <room> needs a non-empty name attribute"},
    {"room with empty name",
     Lines(
         {"<level>", kRifle, "<rooms>", kHangar,
          "<room name=''><description>d</description><action>a</action><locked>No</locked></room>",
          "</rooms>", "</level>"}),
     "level.xml:5: error: <room> needs a non-empty name attribute"},
    {"room without description",
     Lines({"<level>", kRifle, "<rooms>", kHangar,
            "<room name='Hall'><action>a</action><locked>No</locked></room>", "</rooms>",
            "</level>"}),
     "level.xml:5: error: room \"Hall\" has no <description>"},
    {"room without action",
     Lines({"<level>", kRifle, "<rooms>", kHangar,
            "<room name='Hall'><description>d</description><locked>No</locked></room>", "</rooms>",
            "</level>"}),
     "level.xml:5: error: room \"Hall\" has no <action>"},
    {"room without locked",
     Lines({"<level>", kRifle, "<rooms>", kHangar,
            "<room name='Hall'><description>d</description><action>a</action></room>", "</rooms>",
            "</level>"}),
     "level.xml:5: error: room \"Hall\" has no <locked>"},
    {"room with empty locked",
     Lines({"<level>", kRifle, "<rooms>", kHangar,
            "<room name='Hall'><description>d</description><action>a</action>", "<locked/>",
            "</room>", "</rooms>", "</level>"}),
     "level.xml:6: error: <locked> of room \"Hall\" is empty"},
    {"room with empty action",
     Lines({"<level>", kRifle, "<rooms>", kHangar, "<room name='Hall'><description>d</description>",
            "<action> </action>", "<locked>No</locked></room>", "</rooms>", "</level>"}),
     "level.xml:6: error: <action> of room \"Hall\" is empty"},
    {"open room with empty keycard",
     Lines({"<level>", kRifle, "<rooms>", kHangarOpen, "<keycard></keycard>", "</room>", "</rooms>",
            "</level>"}),
     "level.xml:5: error: <keycard> of room \"Hangar\" is empty"},
    {"room with empty console",
     Lines({"<level>", kRifle, "<rooms>", kHangarOpen, "<special/>", "</room>", "</rooms>",
            "</level>"}),
     "level.xml:5: error: <special> of room \"Hangar\" is empty"},
    {"room item without name",
     Lines({"<level>", kRifle, "<rooms>", kHangarOpen, "<pickables>", "<object>1</object>",
            "</pickables></room>", "</rooms>", "</level>"}),
     "level.xml:6: error: <object> in room \"Hangar\" needs a non-empty name attribute"},
    {"room item without count",
     Lines({"<level>", kRifle, "<rooms>", kHangarOpen, "<pickables>",
            "<object name='Pulse Rifle'/>", "</pickables></room>", "</rooms>", "</level>"}),
     "level.xml:6: error: the count of item \"Pulse Rifle\" in room \"Hangar\" is empty"},
    {"room item count not a number",
     Lines({"<level>", kRifle, "<rooms>", kHangarOpen, "<pickables>",
            "<object name='Pulse Rifle'>one</object>", "</pickables></room>", "</rooms>",
            "</level>"}),
     "level.xml:6: error: the count of item \"Pulse Rifle\" in room \"Hangar\" must be a whole "
     "number from -2147483648 to 2147483647, not \"one\""},
    {"robots without kind",
     Lines({"<level>", kRifle, "<rooms>", kHangarOpen, "<enemies>", "<enemy>1</enemy>",
            "</enemies></room>", "</rooms>", "</level>"}),
     "level.xml:6: error: <enemy> in room \"Hangar\" needs a non-empty type attribute"},
    {"robots without count",
     Lines({"<level>", kRifle, "<rooms>", kHangarOpen, "<enemies>", "<enemy type='Android'/>",
            "</enemies></room>", "</rooms>", "</level>"}),
     "level.xml:6: error: the count of \"Android\" robots in room \"Hangar\" is empty"},
    {"robot count beyond 32 bits",
     Lines({"<level>", kRifle, "<rooms>", kHangarOpen, "<enemies>",
            "<enemy type='Android'>4294967297</enemy>", "</enemies></room>", "</rooms>",
            "</level>"}),
     "level.xml:6: error: the count of \"Android\" robots in room \"Hangar\" must be a whole "
     "number from -2147483648 to 2147483647, not \"4294967297\""},
    {"robot kind unknown",
     Lines({"<level>", kRifle, "<rooms>", kHangarOpen, "<enemies>", "<enemy type='Droid'>1</enemy>",
            "</enemies></room>", "</rooms>", "</level>"}),
     "level.xml:6: error: the robot kind \"Droid\" in room \"Hangar\" is none of Android, "
     "Dreadbot, Ingenoid and Mortroid"},
    {"robot kind in other case",
     Lines({"<level>", kRifle, "<rooms>", kHangarOpen, "<enemies>",
            "<enemy type='dreadbot'>1</enemy>", "</enemies></room>", "</rooms>", "</level>"}),
     "level.xml:6: error: the robot kind \"dreadbot\" in room \"Hangar\" is none of Android, "
     "Dreadbot, Ingenoid and Mortroid"},
    {"too many robots",
     Lines({"<level>", kRifle, "<rooms>", kHangarOpen, "<enemies>",
            "<enemy type='Mortroid'>1001</enemy>", "</enemies></room>", "</rooms>", "</level>"}),
     "level.xml:6: error: room \"Hangar\" asks for 1001 \"Mortroid\" robots; at most 1000 "
     "robots are allowed in one room"},
    {"too many robots in all, at the element that crosses the limit",
     Lines({"<level>", kRifle, "<rooms>", kHangarOpen, "<enemies>",
            "<enemy type='Android'>600</enemy>", "<enemy type='Dreadbot'>-5</enemy>",
            "<enemy type='Ingenoid'>400</enemy>", "<enemy type='Android'>1</enemy>",
            "<enemy type='Mortroid'>9</enemy>", "</enemies></room>", "</rooms>", "</level>"}),
     "level.xml:9: error: room \"Hangar\" asks for 1 \"Android\" robots, 1001 in all; at most "
     "1000 robots are allowed in one room"},
    {"way without direction",
     Lines({"<level>", kRifle, "<rooms>", kHangarOpen, "<waypoint>", "<room>Hall</room>",
            "</waypoint></room>", "</rooms>", "</level>"}),
     "level.xml:6: error: the way <room> in <waypoint> of room \"Hangar\" needs a non-empty "
     "direction attribute"},
    {"way with empty direction",
     Lines({"<level>", kRifle, "<rooms>", kHangarOpen, "<waypoint>",
            "<room direction=''>Hall</room>", "</waypoint></room>", "</rooms>", "</level>"}),
     "level.xml:6: error: the way <room> in <waypoint> of room \"Hangar\" needs a non-empty "
     "direction attribute"},
    {"room character without name",
     Lines({"<level>", kRifle, "<rooms>", kHangarOpen, "<friendlies>", "<friendly/>",
            "</friendlies></room>", "</rooms>", "</level>"}),
     "level.xml:6: error: <friendly> in room \"Hangar\" needs a non-empty name attribute"},

    // Names a room uses that the level does not define.
    {"room item the catalogue lacks",
     Lines({"<level>", kRifle, "<rooms>", kHangarOpen, "<pickables>",
            "<object name='HackDex'>1</object>", "</pickables></room>", "</rooms>", "</level>"}),
     "level.xml:6: error: room \"Hangar\" holds the item \"HackDex\", which the level's "
     "<pickables> do not define"},
    {"room item whose definition is skipped for its kind",
     Lines({"<level>", "<pickables>", "<pickable type='weapon'><name>Pulse Rifle</name></pickable>",
            "<pickable type='Electronic'><name>HackDex</name></pickable>", "</pickables>",
            "<rooms>", kHangarOpen, "<pickables><object name='HackDex'>1</object></pickables>",
            "</room>", "</rooms>", "</level>"}),
     "level.xml:8: error: room \"Hangar\" holds the item \"HackDex\", which the level's "
     "<pickables> do not define"},
    {"room console the level lacks",
     Lines({"<level>", kRifle, "<rooms>", kHangarOpen, "<special>Left Thruster</special>",
            "</room>", "</rooms>", "</level>"}),
     "level.xml:5: error: room \"Hangar\" has the console \"Left Thruster\", which the level's "
     "<specials> do not define"},
    {"room console that is only an item",
     Lines({"<level>", "<pickables>", "<pickable type='weapon'><name>Pulse Rifle</name></pickable>",
            "<pickable type='special'><name>Relic</name></pickable>", "</pickables>", "<rooms>",
            kHangarOpen, "<special>Relic</special>", "</room>", "</rooms>", "</level>"}),
     "level.xml:8: error: room \"Hangar\" has the console \"Relic\", which the level's "
     "<specials> do not define"},
    {"room character the level lacks",
     Lines({"<level>", kRifle, "<rooms>", kHangarOpen, "<friendlies>", "<friendly name='Captain'/>",
            "</friendlies></room>", "</rooms>", "</level>"}),
     "level.xml:6: error: room \"Hangar\" has the character \"Captain\", whom the level's "
     "<friendlies> do not define"},
    {"locked room without keycard",
     Lines({"<level>", kRifle, "<rooms>", kHangar,
            "<room name='Nav Deck'><description>d</description><action>a</action>",
            "<locked>Yes</locked>", "</room>", "</rooms>", "</level>"}),
     "level.xml:5: error: locked room \"Nav Deck\" has no <keycard> to open it"},
    {"locked room whose keycard is no item",
     Lines({"<level>", kRifle, "<rooms>", kHangar,
            "<room name='Nav Deck'><description>d</description><action>a</action>",
            "<locked>Yes</locked>", "<keycard>Key Card NavDeck</keycard>", "</room>", "</rooms>",
            "</level>"}),
     "level.xml:7: error: the key card \"Key Card NavDeck\" of locked room \"Nav Deck\" is no "
     "item of the level"},

    // What the game's rules need.
    {"no start room",
     Lines({"<level>", kRifle, "<rooms>",
            "<room name='Hangar'><description>d</description><action>a</action>"
            "<locked>No</locked></room>",
            "</rooms>", "</level>"}),
     "level.xml:1: error: no room has <startRoom/>: the player has nowhere to start"},
    {"no rooms", Lines({"<level>", kRifle, "</level>"}),
     "level.xml:1: error: no room has <startRoom/>: the player has nowhere to start"},
    {"no rifle", Lines({"<level>", "<rooms>", kHangar, "</rooms>", "</level>"}),
     "level.xml:1: error: there is no item \"Pulse Rifle\" of type \"weapon\": the player starts "
     "with it"},
    {"rifle of a kind that is skipped",
     Lines({"<level>", "<pickables>", "<pickable type='Weapon'><name>Pulse Rifle</name></pickable>",
            "</pickables>", "<rooms>", kHangar, "</rooms>", "</level>"}),
     "level.xml:1: error: there is no item \"Pulse Rifle\" of type \"weapon\": the player starts "
     "with it"},
    {"rifle of another kind",
     Lines({"<level>", "<pickables>",
            "<pickable type='electronic'><name>Pulse Rifle</name></pickable>", "</pickables>",
            "<rooms>", kHangar, "</rooms>", "</level>"}),
     "level.xml:3: error: the item \"Pulse Rifle\" must be of type \"weapon\", not \"electronic\""},
    {"rifle redefined as another kind",
     Lines({"<level>", "<pickables>", "<pickable type='weapon'><name>Pulse Rifle</name></pickable>",
            "<pickable type='special'><name>Pulse Rifle</name></pickable>", "</pickables>",
            "<rooms>", kHangar, "</rooms>", "</level>"}),
     "level.xml:4: error: the item \"Pulse Rifle\" must be of type \"weapon\", not \"special\""},
    {"neutralizer not a weapon",
     Lines({"<level>", "<pickables>", "<pickable type='weapon'><name>Pulse Rifle</name></pickable>",
            "<pickable type='firstAid'><name>Neutralizer</name></pickable>", "</pickables>",
            "<rooms>", kHangar, "</rooms>", "</level>"}),
     "level.xml:4: error: the item \"Neutralizer\" must be of type \"weapon\", not \"firstAid\""},
    {"guard commander's reward not a weapon",
     Lines({"<level>", "<pickables>", "<pickable type='weapon'><name>Pulse Rifle</name></pickable>",
            "<pickable type='electronic'><name>Blaster</name></pickable>", "</pickables>",
            "<friendlies>", "<friendly><name>Guard Commander</name>", "<reward>Blaster</reward>",
            "<dialog>d</dialog><description>c</description></friendly>", "</friendlies>", "<rooms>",
            kHangar, "</rooms>", "</level>"}),
     "level.xml:8: error: the reward \"Blaster\" of character \"Guard Commander\" must be of "
     "type \"weapon\", not \"electronic\""},
};

// GoogleTest accepts letters, digits and underscores in the name of a parameterized test and wants
// the names of one suite to differ. So "root in other case" becomes "root_in_other_case", and the
// apostrophe of "guard commander's" becomes an underscore too. Two descriptions that differ in
// punctuation alone would clash.
std::string CaseName(const testing::TestParamInfo<RefusedLevel>& info) {
    std::string name;
    for (const char* c = info.param.what; *c != '\0'; ++c) {
        // The cast is needed because isalnum is undefined for a negative value, which a plain char
        // beyond ASCII can have.
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    }
    return name;
}

// Makes one test of each entry of the table, so a new entry is run without further code.
INSTANTIATE_TEST_SUITE_P(Levels, RefusedLevelTest, testing::ValuesIn(kRefusedLevels), CaseName);

// The folder in the path does not exist, so the file cannot be opened, whatever earlier runs left
// behind. The message has no line number, as no line was read.
TEST(LevelFileTest, AMissingFileCannotBeRead) {
    tinyxml2::XMLDocument document;
    std::optional<LevelProblem> problem =
        ReadLevelFile(testing::TempDir() + "no such folder/level.xml", document);
    // Must come before the dereference below: reading an empty optional is undefined.
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(FormatProblem("level.xml", *problem), "level.xml: error: cannot read the level file");
}

// On Linux a folder can be opened for reading like a file and fails at the first read, so a check
// of the opening alone would not be enough. The message must be that of a missing file.
TEST(LevelFileTest, AFolderCannotBeRead) {
    std::string folder = testing::TempDir() + "level_check_folder.xml";
    // Does not fail when the folder is still there from a run that was broken off.
    std::filesystem::create_directories(folder);
    tinyxml2::XMLDocument document;
    std::optional<LevelProblem> problem = ReadLevelFile(folder, document);
    // Removed before the checks, so that a failure leaves no folder behind. It is empty, which
    // remove needs.
    std::filesystem::remove(folder);
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(FormatProblem("level.xml", *problem), "level.xml: error: cannot read the level file");
}

// A level larger than the game reads is refused before it is read: a sparse
// file of 2 GB costs neither time nor memory. One just within the limit is read,
// as far as the XML reader would look: up to its first NUL.
TEST(LevelFileTest, ALevelLargerThan512MiBIsRefusedUnread) {
    struct Case {
        // The type truncate takes. Sizes are written as off_t before the shift, because 2 << 30 is
        // 2147483648, one more than a 32-bit int holds.
        off_t size;
        const char* message;
    };
    // Both sides of the limit are held: 512 << 20 is 536870912 bytes and is still read, one byte
    // more is refused. The file of the last case consists of NULs, so reading it ends at its first
    // byte and it counts as empty. That other message is what shows that the size was not the
    // reason.
    const Case cases[] = {
        {off_t{2} << 30,
         "level.xml: error: the file is larger than 512 MiB, the most a level may be"},
        {(off_t{512} << 20) + 1,
         "level.xml: error: the file is larger than 512 MiB, the most a level may be"},
        {off_t{512} << 20, "level.xml: error: the file is empty"},
    };
    for (const Case& each : cases) {
        // Starts from an empty file that truncate then lengthens. The added bytes read as NUL and
        // take up no space on a file system with sparse files.
        std::string path = WriteLevel("");
        // Without this stop the last case would pass for the wrong reason if truncate failed: a
        // file of 0 bytes gives the message of an empty file as well.
        ASSERT_EQ(truncate(path.c_str(), each.size), 0);
        tinyxml2::XMLDocument document;
        std::optional<LevelProblem> problem = ReadLevelFile(path, document);
        // Taken away before the result is judged, so that a wrong answer leaves no file of this
        // size behind.
        std::filesystem::remove(path);
        ASSERT_TRUE(problem.has_value()) << each.size;
        // The message is built from the fixed name, so the same text holds for every process.
        EXPECT_EQ(FormatProblem("level.xml", *problem), each.message);
    }
}

// What the XML reader reads of a file ends at its first NUL; so does the check.
TEST(LevelFileTest, NothingAfterANulIsRead) {
    // A complete level that the check accepts. Any problem in the results below can therefore come
    // only from what is done with the NUL.
    std::string level = Lines({"<level>", kRifle, "<rooms>", kHangar, "</rooms>", "</level>"});
    // Behind the NUL stands a tag that is both unclosed and over the limit of 256 attributes. Were
    // it read, the level would be refused. The NUL is made by the constructor with a count, since
    // the literal "\0" would be taken as an empty C string.
    EXPECT_EQ(Problems(level + std::string(1, '\0') + "<room" + Attributes(300) + ">"),
              std::vector<std::string>{});
    EXPECT_EQ(Problems(level.substr(0, 20) + std::string(1, '\0') + level),
              std::vector<std::string>{
                  "level.xml:2: error: not well-formed XML: the file ends before every element "
                  "is closed"});
}

// The file is scanned in pieces of 64 KiB: a comment, a tag or a quoted value
// cut in two by the end of a piece is followed across it.
TEST(LevelFileTest, AttributesAreCountedAcrossPiecesOfTheFile) {
    // One attribute above the limit of 256, in a tag that holds nothing else. It must be refused
    // where it is a tag and be ignored where it is text.
    const std::string crowded = "<room" + Attributes(257) + "/>";
    // The 40 shifts move the text byte by byte over the end of the first piece, at 65536. The
    // comment's end "-->" starts at byte 65516 + shift, so the cut goes through it at 18 and 19
    // and falls right before it at 20. The "<room" behind it starts at 65520 + shift, so the cut
    // goes through that name from 12 to 15. One fixed length would try a single one of these
    // places.
    for (std::size_t shift = 0; shift < 40; ++shift) {
        // "<level>\n<!--" is 12 bytes: the comment's end, and then the tag, come
        // about the end of the first piece.
        std::string padding(65536 - 12 - 20 + shift, 'x');
        EXPECT_EQ(
            Problems("<level>\n<!--" + padding + "-->\n" + crowded + "\n</level>\n"),
            std::vector<std::string>{"level.xml:3: error: <room> has more than 256 attributes"})
            << shift;
        // The same tag hidden twice, first at the end of a comment and then in a quoted value. A
        // scan that forgot at the end of a piece that it was inside either would count 257
        // attributes and refuse a good level. The value has 65476 bytes of padding and the tag of
        // 2618 behind them, together more than one piece, so it is cut at least once. The longer
        // comment before it moves that cut with the shift.
        std::vector<std::string> hidden = Problems(
            Lines({"<level>", "<!--" + padding + crowded + "-->", kRifle, "<rooms>",
                   "<room name='Hangar' note=\"" + padding.substr(0, 65536 - 60) + crowded +
                       "\"><startRoom/><description>d</description><action>a</action>"
                       "<locked>No</locked></room>",
                   "</rooms>", "</level>"}));
        // The rest of the level is complete, with a rifle and a start room, so an empty list is
        // the one right answer.
        EXPECT_EQ(hidden, std::vector<std::string>{}) << shift;
    }
}

// The level tool reads levels through the game's own reading: it refuses a
// crowded element the same way, at its line.
TEST(LevelFileTest, QuillLevelCheckRefusesACrowdedElementAtItsLine) {
    // The crowded room is the fourth entry and has 301 attributes, its name among them.
    std::string path =
        WriteLevel(Lines({"<level>", kRifle, "<rooms>",
                          "<room name='Hangar'" + Attributes(300) + "/>", "</rooms>", "</level>"}));
    // The tool writes to the streams it is given, so its two outputs can be compared apart from
    // each other.
    std::ostringstream out;
    std::ostringstream err;
    // Called as a function in this process with the arguments of a command line. The file must
    // stay until it returns, since the tool reads it.
    int status = RunQuillLevel({"check", path}, out, err);
    std::filesystem::remove(path);
    // A refused level gives status 1 and leaves the normal output empty. The message goes to the
    // error output.
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out.str(), "");
    // The message names the path as it was typed. Below it stands the line of the level, cut to
    // its first 120 bytes and marked with "...", and then a caret under the start of the element,
    // here the first column.
    EXPECT_EQ(err.str(), path + ":4: error: <room> has more than 256 attributes\n" +
                             ("<room name='Hangar'" + Attributes(300)).substr(0, 120) + "...\n^\n");
}

TEST(LevelFileTest, EveryProblemIsCollectedInTheOrderTheLevelIsRead) {
    EXPECT_EQ(
        Problems(Lines({"<level>", "<rooms>",
                        "<room name='Hall'><description>d</description><locked>No</locked>"
                        "<special>Nothing</special></room>",
                        "</rooms>", "<pickables>", "<pickable type='electronic'><name/></pickable>",
                        "</pickables>", "</level>"})),
        (std::vector<std::string>{
            "level.xml:6: error: <name> of <pickable> is empty",
            "level.xml:3: error: room \"Hall\" has no <action>",
            "level.xml:3: error: room \"Hall\" has the console \"Nothing\", which the "
            "level's <specials> do not define",
            "level.xml:1: error: no room has <startRoom/>: the player has nowhere to start",
            "level.xml:1: error: there is no item \"Pulse Rifle\" of type \"weapon\": the "
            "player starts with it",
        }));
}

// The warnings of the check, which the level tool prints and the game does not.
std::vector<std::string> Warnings(const std::string& text) {
    // Parses the text in memory, past ReadLevelFile. The limits on size and attributes are
    // therefore not applied here, and the text must be well-formed.
    tinyxml2::XMLDocument document;
    EXPECT_EQ(document.Parse(text.c_str()), tinyxml2::XML_SUCCESS);
    std::vector<LevelProblem> warnings;
    // The second argument is where the check puts its warnings. The list of errors must be empty,
    // so the warnings come from levels the game accepts.
    EXPECT_TRUE(CheckLevel(document, &warnings).empty());
    std::vector<std::string> messages;
    for (const LevelProblem& warning : warnings) {
        // The third argument replaces the word "error" in the message.
        messages.push_back(FormatProblem("level.xml", warning, "warning"));
    }
    return messages;
}

// The game reads the digits in front and stops at the first character that fits no integer: "0x1F"
// gives 0, "2.5e3" gives 2 and "1,000" gives 1. The value in the message is the one the game goes
// on with. Two numbers of the level must cause no warning: " -25 " has blanks around it and
// nothing else, and "+2" is an integer with its sign.
TEST(LevelWarningTest, ANumberWithTextAfterItsDigitsCountsAsItsDigits) {
    EXPECT_EQ(
        Warnings(Lines(
            {"<level>", "<pickables>",
             "<pickable type='weapon'><name>Pulse Rifle</name><damage>0x1F</damage></pickable>",
             "<pickable type='firstAid'><name>PainKiller</name><health>2.5e3</health></pickable>",
             "<pickable type='weapon'><name>Stick</name><damage> -25 </damage></pickable>",
             "</pickables>", "<rooms>", kHangarOpen,
             "<pickables><object name='PainKiller'>1,000</object>"
             "<object name='Stick'>+2</object></pickables>",
             "<enemies><enemy type='Android'> 3abc</enemy><enemy type='Mortroid'>-7;</enemy>"
             "</enemies>",
             "</room>", "</rooms>", "</level>"})),
        (std::vector<std::string>{
            "level.xml:3: warning: <damage> of item \"Pulse Rifle\" is \"0x1F\", which the game "
            "counts as 0",
            "level.xml:4: warning: <health> of item \"PainKiller\" is \"2.5e3\", which the game "
            "counts as 2",
            "level.xml:9: warning: the count of item \"PainKiller\" in room \"Hangar\" is "
            "\"1,000\", which the game counts as 1",
            "level.xml:10: warning: the count of \"Android\" robots in room \"Hangar\" is "
            "\" 3abc\", which the game counts as 3",
            "level.xml:10: warning: the count of \"Mortroid\" robots in room \"Hangar\" is "
            "\"-7;\", which the game counts as -7",
        }));
}

// Covers the four kinds of things that have names here: item, console, character and room. The
// characters must come out escaped in the message, as "\r", "\x01" and "\t". The carriage returns
// are written as "&#13;", because XML turns a raw one into a line feed. The tab in the last room
// is a raw one, which must be found as well.
TEST(LevelWarningTest, ANameHoldingAControlCharacter) {
    EXPECT_EQ(
        Warnings(Lines(
            {"<level>", "<pickables>",
             "<pickable type='weapon'><name>Pulse Rifle</name></pickable>",
             "<pickable type='electronic'><name>Chip&#13;</name></pickable>", "</pickables>",
             "<specials><special><name>Con&#1;sole</name><description>d</description></special>"
             "</specials>",
             "<friendlies><friendly><name>&#9;Cook</name><reward>r</reward><dialog>d</dialog>"
             "<description>c</description></friendly></friendlies>",
             "<rooms>",
             "<room name='Han&#13;gar'><startRoom/><description>d</description><action>a</action>"
             "<locked>No</locked></room>",
             "<room name='Tab\tbed'><description>d</description><action>a</action>"
             "<locked>No</locked></room>",
             "</rooms>", "</level>"})),
        (std::vector<std::string>{
            "level.xml:4: warning: item \"Chip\\r\" has a control character in its name",
            "level.xml:6: warning: console \"Con\\x01sole\" has a control character in its name",
            "level.xml:7: warning: character \"\\tCook\" has a control character in its name",
            "level.xml:9: warning: room \"Han\\rgar\" has a control character in its name",
            "level.xml:10: warning: room \"Tab\\tbed\" has a control character in its name",
        }));
}

// What a level that loads prints stays as it was: the game prints no warnings.
TEST(StartUpTest, TheGamePrintsNoWarnings) {
    // Starts the game on a level that differs in the damage alone and returns what it printed. The
    // path is the same in both calls, so it cannot make the outputs differ.
    auto opening = [](const std::string& damage) {
        std::string path = WriteLevel(
            Lines({"<level>",
                   "<pickables><pickable type='weapon'><name>Pulse Rifle</name><damage>" + damage +
                       "</damage></pickable></pickables>",
                   "<rooms>",
                   "<room name='Han&#13;gar'><startRoom/><description>d</description>"
                   "<action>a</action><locked>No</locked></room>",
                   "</rooms>", "</level>"}));
        GameSession session;
        // The opening texts are kept, as a warning would be printed among them.
        EXPECT_TRUE(session.Start(path, /*keepOpening=*/true));
        // The level is in the game's memory once Start has returned, so the file is no longer
        // needed.
        std::filesystem::remove(path);
        return session.console.Output();
    };
    std::string plain = opening("0");
    // Makes sure that the opening is in the output at all. Two empty outputs would be equal too.
    EXPECT_NE(plain.find("Loading Game Level...\n"), std::string::npos);
    // "0x1F" counts as 0, so both levels are the same to the game. A warning about the number
    // would be the one difference between the two outputs.
    EXPECT_EQ(opening("0x1F"), plain);
}

TEST(LevelFileTest, EachRoomCountsItsOwnRobotsAndIsReportedOnce) {
    EXPECT_EQ(
        Problems(
            Lines({"<level>", kRifle, "<rooms>", kHangarOpen,
                   "<enemies><enemy type='Android'>1000</enemy></enemies></room>",
                   "<room name='Hall'><description>d</description><action>a</action>"
                   "<locked>No</locked><enemies>",
                   "<enemy>2000</enemy>", "<enemy type='Android'>5</enemy>", "</enemies></room>",
                   "<room name='Lab'><description>d</description><action>a</action>"
                   "<locked>No</locked><enemies>",
                   "<enemy type='Dreadbot'>999</enemy>", "<enemy type='Mortroid'>2</enemy>",
                   "</enemies></room>", "</rooms>", "</level>"})),
        (std::vector<std::string>{
            "level.xml:7: error: <enemy> in room \"Hall\" needs a non-empty type attribute",
            "level.xml:7: error: room \"Hall\" asks for 2000 <enemy>; at most 1000 robots are "
            "allowed in one room",
            "level.xml:12: error: room \"Lab\" asks for 2 \"Mortroid\" robots, 1001 in all; at "
            "most 1000 robots are allowed in one room",
        }));
}

// Shows the parts in their order: the path, the line, the severity and the text. The calls without
// a third argument print "error" in that place.
TEST(LevelFileTest, TheSeverityCanBeNamed) {
    EXPECT_EQ(FormatProblem("a.xml", LevelProblem{3, "odd"}, "warning"), "a.xml:3: warning: odd");
}

// Needs no message, unlike RefusedLevel: what is expected is an empty list.
struct AcceptedLevel {
    const char* what;
    std::string text;
};

// Keeps the level's text out of the report of a failure, which then names the case alone.
void PrintTo(const AcceptedLevel& level, std::ostream* out) {
    *out << level.what;
}

// A suite of its own, because a fixture has one parameter type.
class AcceptedLevelTest : public testing::TestWithParam<AcceptedLevel> {};

// Compares with an empty list instead of asking whether it is empty, so that a failure prints the
// messages. Problems does not collect warnings: a level here may still cause one, as the damage
// "+25 points" does.
TEST_P(AcceptedLevelTest, HasNoProblem) {
    EXPECT_EQ(Problems(GetParam().text), std::vector<std::string>{}) << GetParam().what;
}

// The rule of CaseName for the other parameter type. Here too the names must differ after the
// replacement: "ways to no room, and" becomes "ways_to_no_room__and", with one underscore for the
// comma and one for the blank.
std::string AcceptedName(const testing::TestParamInfo<AcceptedLevel>& info) {
    std::string name;
    for (const char* c = info.param.what; *c != '\0'; ++c) {
        // The cast has the same reason as in CaseName: isalnum takes no negative values.
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    }
    return name;
}

// Many of these levels stand right at a limit. The root with 255 numbered attributes and one named
// quoted has the allowed 256, while the 300 in the declaration, the DOCTYPE, the comment, the
// CDATA and the quoted value do not count. The robots of one room are 997 + 0 + 3 = 1000, where "
// 3abc" gives the 3 and -7 counts as none. The Vault says "yes" in small letters, which does not
// lock it, so it needs no key card. A tighter check would refuse levels like these, which the game
// plays.
const AcceptedLevel kAcceptedLevels[] = {
    {"the smallest playable level",
     Lines({"<level>", kRifle, "<rooms>", kHangar, "</rooms>", "</level>"})},
    {"as many attributes as an element may have, and more in quotes, comments and text",
     Lines({"<?xml version='1.0'" + Attributes(300) + "?><!DOCTYPE level" + Attributes(300) + ">",
            "<level" + Attributes(255) + " quoted=\"" + Attributes(300) + "\">", kRifle, "<rooms>",
            kHangar, "</rooms>",
            "<!--" + Attributes(300) + "--><![CDATA[" + Attributes(300) + "]]>", "</level>"})},
    {"an item of an unknown kind, even without a name",
     Lines({"<level>", "<pickables>", "<pickable type='weapon'><name>Pulse Rifle</name></pickable>",
            "<pickable type='grenade'/>", "<pickable type='Weapon'><damage>x</damage></pickable>",
            "</pickables>", "<rooms>", kHangar, "</rooms>", "</level>"})},
    {"ways to no room, and ways without a room",
     Lines({"<level>", kRifle, "<rooms>", kHangarOpen, "<waypoint>",
            "<room direction='North'>Nowhere</room>", "<room direction='South'/>",
            "<room direction='East'></room>", "<room direction='West'> </room>",
            "<room direction='Up'><![CDATA[]]></room>", "</waypoint></room>", "</rooms>",
            "</level>"})},
    {"a start room with content",
     Lines({"<level>", kRifle, "<rooms>",
            "<room name='Hangar'><startRoom>anything <b/></startRoom><description>d</description>"
            "<action>a</action><locked>No</locked></room>",
            "</rooms>", "</level>"})},
    {"values of another kind are not read",
     Lines({"<level>", "<pickables>",
            "<pickable type='weapon'><name>Pulse Rifle</name><health>x</health>"
            "<damage>25</damage></pickable>",
            "<pickable type='firstAid'><name>PainKiller</name><damage/><health>50</health>"
            "</pickable>",
            "<pickable type='electronic'><name>IC Chip</name><damage>x</damage><health/>"
            "</pickable>",
            "</pickables>", "<rooms>", kHangar, "</rooms>", "</level>"})},
    {"numbers that begin with an integer",
     Lines({"<level>", "<pickables>",
            "<pickable type='weapon'><name>Pulse Rifle</name><damage> +25 points</damage>"
            "</pickable>",
            "</pickables>", "<rooms>", kHangarOpen,
            "<pickables><object name='Pulse Rifle'>-2147483648</object></pickables>",
            "<enemies><enemy type='Android'>997</enemy><enemy type='Dreadbot'>0</enemy>"
            "<enemy type='Mortroid'>-7</enemy><enemy type='Ingenoid'> 3abc</enemy></enemies>",
            "</room>", "</rooms>", "</level>"})},
    {"a thousand robots in every room",
     Lines({"<level>", kRifle, "<rooms>", kHangarOpen,
            "<enemies><enemy type='Dreadbot'>1000</enemy></enemies></room>",
            "<room name='Hall'><description>d</description><action>a</action><locked>No</locked>"
            "<enemies><enemy type='Android'>500</enemy><enemy type='Mortroid'>-1000</enemy>"
            "<enemy type='Android'>499</enemy><enemy type='Ingenoid'>1</enemy></enemies></room>",
            "</rooms>", "</level>"})},
    {"an open room whose keycard names no item",
     Lines({"<level>", kRifle, "<rooms>", kHangarOpen, "<keycard>Nothing</keycard>", "</room>",
            "<room name='Vault'><description>d</description><action>a</action>"
            "<locked>yes</locked></room>",
            "</rooms>", "</level>"})},
    {"a locked room with its key card",
     Lines({"<level>", "<pickables>", "<pickable type='weapon'><name>Pulse Rifle</name></pickable>",
            "<pickable type='electronic'><name>Key Card NavDeck</name></pickable>", "</pickables>",
            "<rooms>", kHangar,
            "<room name='Nav Deck'><description>d</description><action>a</action>"
            "<locked>Yes</locked><keycard>Key Card NavDeck</keycard></room>",
            "</rooms>", "</level>"})},
    {"a guard commander whose reward is no item, and a weapon neutralizer",
     Lines({"<level>", "<pickables>", "<pickable type='weapon'><name>Pulse Rifle</name></pickable>",
            "<pickable type='weapon'><name>Neutralizer</name></pickable>", "</pickables>",
            "<friendlies>",
            "<friendly><name>Guard Commander</name><reward>Nothing</reward><dialog>d</dialog>"
            "<description>c</description></friendly>",
            "</friendlies>", "<rooms>", kHangar, "</rooms>", "</level>"})},
    {"a guard commander whose reward is a weapon",
     Lines({"<level>", "<pickables>", "<pickable type='weapon'><name>Pulse Rifle</name></pickable>",
            "<pickable type='weapon'><name>Neutralizer</name></pickable>", "</pickables>",
            "<friendlies>",
            "<friendly><name>Guard Commander</name><reward>Neutralizer</reward><dialog>d</dialog>"
            "<description>c</description></friendly>",
            "</friendlies>", "<rooms>", kHangar, "</rooms>", "</level>"})},
    {"sections in any order, the rooms naming what comes later",
     Lines({"<level>", "<rooms>", kHangarOpen,
            "<pickables><object name='HackDex'>1</object></pickables>",
            "<special>Left Thruster</special>",
            "<friendlies><friendly name='Captain'/></friendlies>", "</room>", "</rooms>",
            "<friendlies><friendly><name>Captain</name><reward>r</reward><dialog>d</dialog>"
            "<description>c</description></friendly></friendlies>",
            "<specials><special><name>Left Thruster</name><description>d</description></special>"
            "</specials>",
            "<pickables><pickable type='weapon'><name>Pulse Rifle</name></pickable>"
            "<pickable type='electronic'><name>HackDex</name></pickable></pickables>",
            "</level>"})},
};

// Gives the suite its cases and their names. The prefix Levels is used for the refused levels too,
// which is allowed because the suites differ.
INSTANTIATE_TEST_SUITE_P(Levels, AcceptedLevelTest, testing::ValuesIn(kAcceptedLevels),
                         AcceptedName);

// Guards against a check that becomes too strict for the levels that other tests and the game
// itself start from.
TEST(ShippedLevelsTest, TheGameLevelAndTheStationFixturesAreAccepted) {
    for (const std::string& path :
         {SourcePath("Resources/gameLevel.xml"), FixturePath("station.xml"),
          FixturePath("shell_hostiles.xml")}) {
        // A new document for each path, so that nothing of the level before can hide a problem.
        tinyxml2::XMLDocument document;
        std::optional<LevelProblem> problem = ReadLevelFile(path, document);
        // The fallback value keeps the message from reading an empty optional.
        EXPECT_FALSE(problem.has_value()) << FormatProblem(path, problem.value_or(LevelProblem{}));
        // After a failed reading the document holds no level, and checking it would add messages
        // that mislead.
        if (!problem) {
            EXPECT_TRUE(CheckLevel(document).empty()) << path;
        }
    }
}

// Start-up refuses a level with its first problem and ends the game with status 1.
TEST(StartUpTest, TooManyRobotsInARoomEndTheGameAfterTheFirstTexts) {
    std::string path =
        WriteLevel(Lines({"<level>", kRifle, "<rooms>", kHangarOpen, "<enemies>",
                          "<enemy type='Android'>999</enemy>", "<enemy type='Dreadbot'>2</enemy>",
                          "</enemies></room>", "</rooms>", "</level>"}));
    GameSession session;
    // Start answers false for a refused level, and the test does not call Run after it.
    EXPECT_FALSE(session.Start(path, /*keepOpening=*/true));
    // The whole output is compared, so nothing may follow the refusal. The message is followed by
    // the line of the level and a caret under the element. "{exit 1}" is how the console of the
    // tests shows the end of the game with its status.
    EXPECT_EQ(session.console.Output(),
              "Initializing Game...\n"
              "Loading Game Level...\n" +
                  path +
                  ":7: error: room \"Hangar\" asks for 2 \"Dreadbot\" robots, 1001 in all; at "
                  "most 1000 robots are allowed in one room\n"
                  "<enemy type='Dreadbot'>2</enemy>\n"
                  "^\n"
                  "{exit 1}\n");
    std::filesystem::remove(path);
}

TEST(StartUpTest, ARefusedLevelEndsTheGameAfterTheFirstTexts) {
    std::string path = WriteLevel(Lines(
        {"<level>", kRifle, "<rooms>", kHangarOpen, "<enemies>", "<enemy type='Droid'>1</enemy>",
         "<enemy type='Dreadbot'>many</enemy>", "</enemies></room>", "</rooms>", "</level>"}));
    GameSession session;
    EXPECT_FALSE(session.Start(path, /*keepOpening=*/true));
    EXPECT_EQ(session.console.Output(),
              "Initializing Game...\n"
              "Loading Game Level...\n" +
                  path +
                  ":6: error: the robot kind \"Droid\" in room \"Hangar\" is none of Android, "
                  "Dreadbot, Ingenoid and Mortroid\n"
                  "<enemy type='Droid'>1</enemy>\n"
                  "^\n"
                  "{exit 1}\n");
    std::filesystem::remove(path);
}

// A problem found after the rooms were loaded still refuses the level, with
// the same first problem as the check alone.
TEST(StartUpTest, AProblemFoundAfterTheRoomsStillRefusesTheLevel) {
    // A generated level has many rooms that are good, so the loading gets through them before it
    // meets the one fault put in below.
    std::string text = GenerateLevel(20, 4);
    // The Guard Commander's reward is checked last of all, after every room.
    std::string reward = "<reward>Arc Carbine</reward>";
    // The generated text must hold this reward as it is written here. If it did not, find would
    // give npos and replace would throw. PainKiller is an item of the generated level but of type
    // firstAid, so the fault is the kind of the reward and not a missing item.
    text.replace(text.find(reward), reward.size(), "<reward>PainKiller</reward>");
    std::string path = WriteLevel(text);
    GameSession session;
    EXPECT_FALSE(session.Start(path));
    std::string output = session.console.Output();
    // Looks for a part of the output and leaves out the line number before it, which depends on
    // what the generator writes. The caret has the six blanks of the quoted line before it, so it
    // points at the element.
    EXPECT_NE(output.find(": error: the reward \"PainKiller\" of character \"Guard Commander\" "
                          "must be of type \"weapon\", not \"firstAid\"\n"
                          "      <reward>PainKiller</reward>\n"
                          "      ^\n"
                          "{exit 1}\n"),
              std::string::npos)
        << output;
    std::filesystem::remove(path);
}

TEST(StartUpTest, ALevelNestedThousandsDeepIsRefusedWithAClearError) {
    std::string path =
        WriteLevel("<level>" + Repeat("<rooms>", 5000) + Repeat("</rooms>", 5000) + "</level>");
    GameSession session;
    EXPECT_FALSE(session.Start(path));
    // The quoted part is 120 bytes: "<level>" has 7, the 16 tags "<rooms>" have 112, and one "<"
    // of the next tag fills it up. The first texts are expected although keepOpening is not given:
    // a refused start leaves them in the output.
    EXPECT_EQ(session.console.Output(),
              "Initializing Game...\nLoading Game Level...\n" + path +
                  ":1: error: not well-formed XML: elements are nested too deeply\n"
                  // A line of 80,000 bytes: its first 120 only.
                  "<level>" +
                  Repeat("<rooms>", 16) + "<...\n^\n{exit 1}\n");
    std::filesystem::remove(path);
}

TEST(StartUpTest, ACrowdedElementEndsTheGameAtItsLine) {
    std::string path = WriteLevel(Lines(
        {"<level>", kRifle, "<rooms>",
         "  <room" + Attributes(3) + "/><room" + Attributes(257) + "/>", "</rooms>", "</level>"}));
    GameSession session;
    EXPECT_FALSE(session.Start(path));
    // The caret stands behind 30 blanks: "  <room" is 7 bytes, three attributes of 7 bytes each
    // make 28, and "/>" makes 30, where the second room begins. That place lies within the 120
    // bytes that are quoted, so the caret points at something the player can see.
    EXPECT_EQ(session.console.Output(),
              "Initializing Game...\nLoading Game Level...\n" + path +
                  ":4: error: <room> has more than 256 attributes\n" +
                  ("  <room" + Attributes(3) + "/><room" + Attributes(257)).substr(0, 120) +
                  "...\n" + std::string(30, ' ') + "^\n{exit 1}\n");
    std::filesystem::remove(path);
}

TEST(StartUpTest, AMissingLevelEndsTheGameAfterTheFirstTexts) {
    std::string path = testing::TempDir() + "no_level_here.xml";
    // A file left under this name would make the test read a level. Removing one that does not
    // exist is no error.
    std::filesystem::remove(path);
    GameSession session;
    EXPECT_FALSE(session.Start(path, /*keepOpening=*/true));
    // With no file there is no line to quote, so the message has neither a number nor a caret, and
    // the exit follows it directly.
    EXPECT_EQ(session.console.Output(),
              "Initializing Game...\n"
              "Loading Game Level...\n" +
                  path + ": error: cannot read the level file\n{exit 1}\n");
}

}  // namespace
