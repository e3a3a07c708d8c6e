// The level's story: the default story written out plays as the level
// without one, and each mistake in a story is refused by the game and named
// by quill-level check at its line and column.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/GameSession.h"
#include "tests/support/QuillLevelRun.h"
#include "tests/support/TempFolder.h"
#include "tools/levelgen/LevelGenerator.h"
#include "tools/levelgen/OwnStory.h"
#include "tools/levelgen/StoryWriter.h"
#include "world/Story.h"
#include "world/World.h"

namespace {

// Reads in binary so that the bytes come back unchanged. A file that cannot be opened gives an
// empty string, not an error, so a wrong path shows up only in what the caller does with the text.
std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The stream is a temporary that is destroyed at the end of the statement, so the file is flushed
// and closed before the caller hands its path to the game or to check.
void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A whole game, opening and pauses included.
std::string PlayWhole(const std::string& level, const std::string& walkthrough) {
    // The walkthrough's lines are queued as the session's input before the start, and Run then
    // plays them. The walkthrough is named relative to tests/.
    GameSession session(LinesOf(ReadText(SourcePath("tests/" + walkthrough))));
    session.console.showPauses = true;
    // ADD_FAILURE with a return stands in for ASSERT_TRUE, which cannot be used in a function that
    // returns a value. The empty string lets the caller go on, but the test has already failed.
    if (!session.Start(level, true)) {
        ADD_FAILURE() << level << " was refused:\n" << session.console.Output();
        return "";
    }
    session.Run();
    return session.console.Output();
}

TEST(Story, TheShippedStationWithItsStoryWrittenOutPlaysTheSameBytes) {
    TempFolder folder;
    const std::string shipped = SourcePath("Resources/gameLevel.xml");
    const std::string copy = (folder.path / "gameLevel.xml").string();
    const std::string written = WithStory(ReadText(shipped), quest::DefaultStory());
    // Without this check a WithStory that added nothing would leave two equal levels, and the
    // comparisons below would prove nothing.
    ASSERT_NE(written.find("<story>"), std::string::npos);
    WriteText(copy, written);

    {
        // The copy's steps come from its own section: each has its line.
        GameSession session;
        ASSERT_TRUE(session.Start(copy));
        ASSERT_EQ(World::GetInstance().story.steps.size(), 3u);
        EXPECT_GT(World::GetInstance().story.steps.front().line, 0);
    }
    for (const char* walkthrough : {"walkthrough.txt", "knockout-walkthrough.txt"}) {
        SCOPED_TRACE(walkthrough);
        std::string withoutStory = PlayWhole(shipped, walkthrough);
        EXPECT_EQ(PlayWhole(copy, walkthrough), withoutStory);
    }
    // Equal outputs alone could also come from two games that got stuck at the same place, so this
    // makes sure that the walkthrough reaches the ending.
    EXPECT_NE(PlayWhole(copy, "walkthrough.txt").find("THANK YOU FOR PLAYING QUILLANDRINE"),
              std::string::npos);
}

// A broken story, written after the rooms of tests/fixtures/story.xml, each
// line indented by two blanks.
struct BrokenStory {
    // Becomes the suffix of the test's name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char* name;
    std::string story;
    // What quill-level check prints; its first error is what the game prints.
    std::string expected;
};

// The line of the level file on which the story starts once the fixture is cut before its own
// story. It moves when lines are added to or removed from the rooms part of story.xml, and the
// line numbers written out in the last two tests move with it.
constexpr int kStoryLine = 144;

// The error as check prints it: its line, the line's text, and a caret under
// the text caretAt (its last occurrence when last is set).
std::string At(const std::string& message, const std::string& story, const std::string& caretAt,
               bool last) {
    // The text caretAt must occur in the story, since the line and the column are both counted
    // from this position.
    std::size_t at = last ? story.rfind(caretAt) : story.find(caretAt);
    std::size_t lineStart = story.rfind('\n', at);
    lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
    // When no newline follows, find gives npos, the largest value there is, and min falls back to
    // the end of the story.
    std::size_t lineEnd = std::min(story.find('\n', at), story.size());
    auto linesBefore = std::count(story.begin(), story.begin() + static_cast<long>(at), '\n');
    return "FILE:" + std::to_string(kStoryLine + linesBefore) + ": error: " + message + "\n  " +
           story.substr(lineStart, lineEnd - lineStart) + "\n" +
           std::string(2 + at - lineStart, ' ') + "^\n";
}

// The cases are listed first with an empty expected text, which is filled in below by index,
// because At works out line and caret from the case's own story. A new case belongs at the end of
// the list: one put in the middle shifts the indexes of those after it.
std::vector<BrokenStory> BrokenStories() {
    std::vector<BrokenStory> cases = {
        {"RoleNamesNoItem", "<story><roles><grenade>Stun Bomb</grenade></roles></story>", {}},
        {"StepNamesNoCharacter",
         "<story><steps><step character='Dr Okafur'><text>Hi.</text></step></steps></story>",
         {}},
        {"StepNamesNoConsole",
         "<story><steps><step character='Dr Okafor'><activated>Ballast Pmp</activated>"
         "<text>Hi.</text></step></steps></story>",
         {}},
        {"StepTakesNoItem",
         "<story><steps><step character='Dr Okafor'><takes>Valve</takes><text>Hi.</text></step>"
         "</steps></story>",
         {}},
        {"WakeRoomNamesNoRoom", "<story><roles><wakeRoom>Sick Bay</wakeRoom></roles></story>", {}},
        {"ConsoleNeedsNoConsole",
         "<story><roles><consoleNeeds console='Bilge Pump'>Pump Fuse</consoleNeeds></roles>"
         "</story>",
         {}},
        {"FirstTalkNamesNoCharacter",
         "<story><firstTalks><wields>Captain Nemo</wields></firstTalks></story>",
         {}},
        {"ItemTakenAndGiven",
         "<story><steps><step character='Dr Okafor'><gives>Pump Fuse</gives><text>Hi.</text>"
         "</step>\n<step character='Chief Ramos'><takes>Pump Fuse</takes><text>Ho.</text></step>"
         "</steps></story>",
         {}},
        {"RoleGivenTwice",
         "<story><roles><grenade>Pump Fuse</grenade><grenade>Tide Chart</grenade></roles>"
         "</story>",
         {}},
        {"SecondStepForACharacter",
         "<story><steps><step character='Dr Okafor'><text>Hi.</text></step>\n"
         "<step character='Dr Okafor'><text>Ho.</text></step></steps></story>",
         {}},
        {"HealingItemIsNoFirstAid",
         "<story><roles><healingItem heals='30'>Tide Chart</healingItem></roles></story>",
         {}},
        {"StartingWeaponIsNoWeapon",
         "<story><roles><startingWeapon>Coral Salve</startingWeapon></roles></story>",
         {}},
        {"SwapWeaponIsNoWeapon",
         "<story><roles><swapWeapon>Dock Pass</swapWeapon></roles></story>",
         {}},
        {"HealsIsNoNumber",
         "<story><roles><healingItem heals='lots'>Coral Salve</healingItem></roles></story>",
         {}},
        {"BonusIsNoNumber",
         "<story><firstTalks><strengthens bonus='x2'>Dr Okafor</strengthens></firstTalks>"
         "</story>",
         {}},
        {"UnknownElement", "<story><roles><granade>Pump Fuse</granade></roles></story>", {}},
        {"UnknownAttribute",
         "<story><firstTalks><strengthens bonus='5' amount='2'>Dr Okafor</strengthens>"
         "</firstTalks></story>",
         {}},
        {"StepWithoutText",
         "<story><steps><step character='Dr Okafor'><takes>Pump Fuse</takes></step></steps>"
         "</story>",
         {}},
    };
    auto expect = [&](std::size_t at, const std::string& message, const std::string& caretAt,
                      bool last = false) {
        cases[at].expected = At(message, cases[at].story, caretAt, last);
    };
    expect(0, "<grenade> names the item \"Stun Bomb\", which the level's <pickables> do not define",
           "<grenade>");
    expect(1,
           "<step> names the character \"Dr Okafur\", whom the level's <friendlies> do not define",
           "character=");
    expect(2,
           "the step of \"Dr Okafor\" names the console \"Ballast Pmp\", which the level's "
           "<specials> do not define",
           "<activated>");
    expect(3,
           "the step of \"Dr Okafor\" names the item \"Valve\", which the level's <pickables> do "
           "not define",
           "<takes>");
    expect(4, "<wakeRoom> names the room \"Sick Bay\", which the level's <rooms> do not define",
           "<wakeRoom>");
    expect(5,
           "<consoleNeeds> names the console \"Bilge Pump\", which the level's <specials> do not "
           "define",
           "console=");
    expect(6,
           "<wields> names the character \"Captain Nemo\", whom the level's <friendlies> do not "
           "define",
           "<wields>");
    // The two steps stand on different lines, and the error belongs to the giving one, on the
    // first line, though the message names both.
    expect(7,
           "the item \"Pump Fuse\" is both given (by the step of \"Dr Okafor\") and taken (by the "
           "step of \"Chief Ramos\"): a step may take only what the player finds, so give or take "
           "another item",
           "<gives>");
    // The search from the end finds the second opening tag, the one too many. The closing tags do
    // not match, because of their slash.
    expect(8, "<grenade> is given twice in <roles>: keep only one", "<grenade>", true);
    expect(9, "a second <step> for \"Dr Okafor\": a character has at most one step",
           "character=", true);
    // The tag is searched for without its closing bracket because the heals attribute comes before
    // it.
    expect(10, "the healing item \"Tide Chart\" must be of type \"firstAid\", not \"electronic\"",
           "<healingItem");
    expect(11, "the starting weapon \"Coral Salve\" must be of type \"weapon\", not \"firstAid\"",
           "<startingWeapon>");
    expect(12, "the swap weapon \"Dock Pass\" must be of type \"weapon\", not \"electronic\"",
           "<swapWeapon>");
    expect(13,
           "the heals attribute of <healingItem> must be a whole number from -2147483648 to "
           "2147483647, not \"lots\"",
           "heals=");
    expect(14,
           "the bonus attribute of <strengthens> must be a whole number from -2147483648 to "
           "2147483647, not \"x2\"",
           "bonus=");
    expect(15, "<granade> in <roles> is not part of the story format: did you mean <grenade>?",
           "<granade>");
    expect(16, "the attribute amount of <strengthens> is not part of the story format", "amount=");
    // The blank after "<step" keeps the search from stopping at "<steps>", which comes earlier in
    // the story.
    expect(17, "the step of \"Dr Okafor\" has no <text> to say when it is done", "<step ");
    return cases;
}

class BrokenStoryTest : public testing::TestWithParam<BrokenStory> {};

TEST_P(BrokenStoryTest, TheGameRefusesItAndCheckNamesItWhereItStands) {
    const BrokenStory& broken = GetParam();
    std::string base = ReadText(FixturePath("story.xml"));
    // Cuts off the fixture's own story and everything after it, the closing level tag included,
    // which is why that tag is written again below. The fixture must contain this exact text:
    // otherwise find gives npos and resize throws.
    base.resize(base.find("  <story>"));
    TempFolder folder;
    const std::string path = (folder.path / "level.xml").string();
    std::string story = broken.story;
    // Indents the second and later lines; the first gets its blanks when the file is written. The
    // search goes on just after the newline it found, so no newline is indented twice.
    for (std::size_t at = story.find('\n'); at != std::string::npos;
         at = story.find('\n', at + 1)) {
        story.insert(at + 1, "  ");
    }
    WriteText(path, base + "  " + story + "\n</level>\n");

    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunQuillLevel({"check", path}, out, err), 1);
    // The whole error output is compared, so a case may hold only one mistake that check reports.
    // None of these stories has a step that ends it, and no message about that may appear beside
    // the expected one.
    EXPECT_EQ(WithFileNamedFILE(err.str(), path), broken.expected);

    GameSession session;
    ASSERT_FALSE(session.Start(path));
    // The game must stop with the same text as check, after its two start-up lines and before exit
    // status 1.
    EXPECT_EQ(WithFileNamedFILE(session.console.Output(), path),
              "Initializing Game...\nLoading Game Level...\n" + broken.expected + "{exit 1}\n");
}

INSTANTIATE_TEST_SUITE_P(Stories, BrokenStoryTest, testing::ValuesIn(BrokenStories()),
                         [](const testing::TestParamInfo<BrokenStory>& test) {
                             return std::string(test.param.name);
                         });

}  // namespace

namespace {

// The first block of XML after the heading in docs/LEVELS.md.
std::string ExampleAfter(const std::string& heading) {
    std::string manual = ReadText(SourcePath("docs/LEVELS.md"));
    // A missing heading makes the inner find give npos, and a search from there finds nothing, so
    // it ends in the same empty result as a missing block.
    std::size_t start = manual.find("```xml\n", manual.find(heading));
    if (start == std::string::npos) {
        return "";
    }
    // Skips the opening fence, which is 7 characters long with its newline.
    start += 7;
    return manual.substr(start, manual.find("```", start) - start);
}

// Check finds nothing to say, the autopilot wins, and its commands play the
// story's ending in a fresh game.
void ExpectCheckedAndWon(const std::string& level, const std::string& endingText) {
    TempFolder folder;
    const std::string path = (folder.path / "level.xml").string();
    WriteText(path, level);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunQuillLevel({"check", "--strict", path}, out, err), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    WalkthroughResult won = PlayWalkthroughOn(path);
    // The commands are replayed only after a win; otherwise the autopilot's own reason is shown.
    ASSERT_EQ(won.verdict, WalkthroughVerdict::kWon) << won.reason;
    GameSession session;
    ASSERT_TRUE(session.Start(path));
    std::string played = session.Play(won.commands);
    EXPECT_NE(played.find(endingText), std::string::npos) << played;
}

TEST(Story, TheManualsExampleIsCleanAndWonByTheAutopilot) {
    std::string example = ExampleAfter("## Telling your own story");
    ASSERT_NE(example.find("<story>"), std::string::npos);
    ExpectCheckedAndWon(example, "THE KESTREL RELAY IS SAVED");
}

TEST(Story, AGeneratedStationWithAStoryOfItsOwnIsCleanAndWon) {
    for (unsigned seed : {1u, 2u}) {
        SCOPED_TRACE(seed);
        std::string level = WithOwnStory(GenerateLevel(60, seed));
        // The search covers the whole level, so a name left behind in a dialog or a description
        // fails the test as well.
        EXPECT_EQ(level.find("Ambro"), std::string::npos);
        EXPECT_EQ(level.find("Nav Officer"), std::string::npos);
        ExpectCheckedAndWon(level, "THE ABYSSAL REACH RISES");
    }
}

TEST(Story, ALongStoryLoadsWithAllItsStepsAndTheEndingLast) {
    TempFolder folder;
    const std::string path = (folder.path / "level.xml").string();
    WriteText(path, WithOwnStory(GenerateLevel(2000, 3), 50));
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunQuillLevel({"check", path}, out, err), 0) << err.str();
    GameSession session;
    ASSERT_TRUE(session.Start(path));
    const quest::Story& story = World::GetInstance().story;
    ASSERT_EQ(story.steps.size(), 50u);
    // Compares addresses: the ending must be the last step itself, not one with equal contents.
    EXPECT_EQ(story.EndingStep(), &story.steps.back());
    EXPECT_EQ(story.steps[3].consolesActivated.size(), 1u);
}

}  // namespace

namespace {

// quill-level check on tests/fixtures/story.xml with another story: what it prints, FILE for the
// path.
QuillLevelRun CheckWithStory(const std::string& story) {
    std::string base = ReadText(FixturePath("story.xml"));
    base.resize(base.find("  <story>"));
    TempFolder folder;
    const std::string path = (folder.path / "level.xml").string();
    WriteText(path, base + story + "</level>\n");
    std::ostringstream out;
    std::ostringstream err;
    QuillLevelRun run;
    run.status = RunQuillLevel({"check", path}, out, err);
    run.err = WithFileNamedFILE(err.str(), path);
    return run;
}

TEST(Story, CheckFailsAStoryThatCanNeverEnd) {
    QuillLevelRun run = CheckWithStory(
        "  <story>\n"
        "    <steps><step character='Dr Okafor'><takes>Pressure "
        "Valve</takes><text>Hi.</text></step></steps>\n"
        "  </story>\n");
    EXPECT_EQ(run.status, 1);
    // The story as a whole is at fault, so the error points at the story element and not at its
    // only step.
    EXPECT_NE(run.err.find("FILE:144: error: the ending cannot be reached: no step of the story "
                           "ends it (a <step> with <endsStory/>)\n  <story>\n  ^\n"),
              std::string::npos)
        << run.err;
}

TEST(Story, CheckFailsAStepThatCanNeverBeDone) {
    QuillLevelRun run = CheckWithStory(
        "  <story>\n"
        "    <steps>\n"
        "      <step character='Dr Okafor'><takes>Dock Pass</takes><text>Hi.</text></step>\n"
        "      <step character='Chief Ramos'><activated>Ballast "
        "Pump</activated><text>Ho.</text><endsStory/></step>\n"
        "    </steps>\n"
        "  </story>\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("FILE:146: error: the step of Dr Okafor (bring \"Dock Pass\") can never "
                           "be done: Dr Okafor waits for \"Dock Pass\": the item \"Dock Pass\" "
                           "lies in no room and no one hands it out\n"
                           "      <step character='Dr Okafor'>"),
              std::string::npos)
        << run.err;
    // The step of Chief Ramos ends the story and does not depend on the blocked one, so the ending
    // stays reachable. Check must fail for the blocked step alone.
    EXPECT_EQ(run.err.find("error: the ending"), std::string::npos) << run.err;
}

}  // namespace
