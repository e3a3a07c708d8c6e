// quill-level check --walkthrough: the autopilot plays the real game.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/QuillLevelRun.h"
#include "tools/quill-level/Autopilot.h"

namespace {

// What the walkthrough says after check's own errors and warnings: its notes
// and verdict, the lines without a line number of the file.
std::string Verdicts(const std::string& err) {
    std::string kept;
    for (const std::string& line : LinesOf(err)) {
        if (line.starts_with("FILE: ")) {
            kept += line + "\n";
        }
    }
    return kept;
}

const char* const kNavOfficerText =
    "\nYou did it ! We have regained the ship's navigation controls. We are being re-routed to "
    "safe location.\nThank you for helping us ! Captain sends his regards. \n";

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// The station has the whole quest, three Mortroids that outlast the
// PainKillers, an EMP Grenade lying among them, a Dreadbot that must be beaten
// before the HackDex can be had (knocking the player out, who leaves the
// parts behind) and a second Dreadbot to hack on the Nav Deck.
TEST(Autopilot, WinsTheWholeQuestAndItsCommandsWinAFreshGame) {
    QuillLevelRun run = RunQuillLevelOn("tools/quest.xml", {"check", "--walkthrough"});
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.err, "");
    std::vector<std::string> commands = LinesOf(run.out);
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.back(), "Talk Nav Officer");

    GameSession session;
    ASSERT_TRUE(session.Start(FixturePath("tools/quest.xml")));
    std::string played = session.Play(commands);
    // The ending plays once, at the very last command, and the game then reads
    // past the end of the list.
    EXPECT_EQ(Occurrences(played, kNavOfficerText), 1u);
    EXPECT_GT(played.find(kNavOfficerText), played.rfind("> Talk Nav Officer"));
    EXPECT_TRUE(played.ends_with("\n > {exit 0}\n")) << played.substr(played.size() - 200);

    // What the fights took: knock-outs, a hack, and the EMP Grenade picked up
    // in the very fight it saved.
    EXPECT_GE(Occurrences(played, "You were knocked out"), 1u);
    EXPECT_EQ(Occurrences(played, "Here is the HackDex as I promised."), 1u);
    EXPECT_EQ(Occurrences(played, " Dreadbot destroyes itself.."), 1u);
    EXPECT_EQ(Occurrences(played, "The EMP wave destroyed the enemies in the room !"), 1u);
    auto take = std::ranges::find(commands, "Take EMP Grenade");
    ASSERT_NE(take, commands.end());
    EXPECT_EQ(*(take + 1), "Use EMP Grenade");
    // Every item lies in one room only and nothing is ever dropped: an item
    // taken twice was left behind at a knock-out and fetched again.
    std::vector<std::string> takes;
    std::ranges::copy_if(commands, std::back_inserter(takes), [](const std::string& command) {
        return command.starts_with("Take ") && command != "Take PainKiller";
    });
    std::ranges::sort(takes);
    EXPECT_NE(std::ranges::adjacent_find(takes), takes.end());
}

// An item named "Captain" lies beside the Captain and one named "Mortroid"
// among the Mortroids: the game finds the items first, so they must go.
TEST(Autopilot, TakesAwayItemsThatHideACharacterOrARobot) {
    QuillLevelRun run = RunQuillLevelOn("tools/hidden_names.xml", {"check", "--walkthrough"});
    ASSERT_EQ(run.status, 0) << run.out;
    std::vector<std::string> commands = LinesOf(run.out);
    EXPECT_LT(std::ranges::find(commands, "Take Captain"),
              std::ranges::find(commands, "Talk Captain"));
    EXPECT_LT(std::ranges::find(commands, "Take Mortroid"),
              std::ranges::find(commands, "Attack Mortroid"));

    GameSession session;
    ASSERT_TRUE(session.Start(FixturePath("tools/hidden_names.xml")));
    std::string played = session.Play(commands);
    EXPECT_EQ(Occurrences(played, "Ummm... there is no"), 0u);
    EXPECT_EQ(Occurrences(played, "Attack who ?"), 0u);
    EXPECT_EQ(Occurrences(played, kNavOfficerText), 1u);
}

// Ambro hands out the HackDex and the Captain the key card as their rewards:
// the first talks give both, and the win needs neither step. The autopilot
// says so in notes, and wins.
TEST(Autopilot, NotesEachStepOfTheQuestTheWinSkipped) {
    QuillLevelRun run =
        RunQuillLevelOn("tools/mistakes/rewards_skip_steps.xml", {"check", "--walkthrough"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Verdicts(run.err),
              "FILE: note: the autopilot won without the step of Ambro (bring \"Battery Pack\", "
              "\"Base Module\", \"ZigBee Module\" and \"IC Chip\", get \"HackDex\"): the level "
              "lets a player skip it\n"
              "FILE: note: the autopilot won without the step of Captain (activate \"Left "
              "Thruster\", \"Right Thruster\", \"Blast Door Console\" and \"Quantum Core "
              "Console\", get \"Key Card NavDeck\"): the level lets a player skip it\n");
    std::vector<std::string> commands = LinesOf(run.out);
    EXPECT_EQ(std::ranges::count(commands, "Activate Left Thruster"), 0);
    EXPECT_EQ(std::ranges::count(commands, "Take IC Chip"), 0);

    GameSession session;
    ASSERT_TRUE(session.Start(FixturePath("tools/mistakes/rewards_skip_steps.xml")));
    std::string played = session.Play(commands);
    EXPECT_EQ(Occurrences(played, kNavOfficerText), 1u);
    EXPECT_EQ(Occurrences(played, "Here is the HackDex as I promised."), 0u);
}

TEST(Autopilot, ShowsTheGameAsItPlaysWhenAskedTo) {
    QuillLevelRun run = RunQuillLevelOn("tools/quest.xml", {"check", "--walkthrough", "--verbose"});
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(run.err.starts_with("Initializing Game...\nLoading Game Level...\n"));
    EXPECT_EQ(Occurrences(run.err, kNavOfficerText), 1u);
    EXPECT_EQ(Occurrences(run.err, "\n > Talk Nav Officer\n"), 1u);
    // Every command after its prompt, and the prompt after the ending, where the autopilot stops.
    EXPECT_EQ(LinesOf(run.out).size() + 1, Occurrences(run.err, "\n > "));
    std::string afterTheEnding = run.err.substr(run.err.find(kNavOfficerText));
    EXPECT_NE(afterTheEnding.find("THANK YOU FOR PLAYING QUILLANDRINE"), std::string::npos);
    EXPECT_TRUE(afterTheEnding.ends_with(" \t Weapon : Neutralizer\n\n > ")) << afterTheEnding;
}

TEST(Autopilot, ShowsByteForByteTheGameItsCommandsPlay) {
    QuillLevelRun run = RunQuillLevelOn("tools/quest.xml", {"check", "--walkthrough", "--verbose"});
    ASSERT_EQ(run.status, 0);
    GameSession session;
    ASSERT_TRUE(session.Start(FixturePath("tools/quest.xml"), true));
    std::string played = session.Play(LinesOf(run.out));
    // The autopilot stops at the prompt after the ending; the session reads on
    // to the end of its lines.
    ASSERT_TRUE(played.ends_with("{exit 0}\n"));
    played.erase(played.size() - std::string("{exit 0}\n").size());
    EXPECT_EQ(WithFileNamedFILE(played, FixturePath("tools/quest.xml")), run.err);
}

TEST(Autopilot, SaysWhyWhenTheKeyCardIsNeverHandedOut) {
    QuillLevelRun run = RunQuillLevelOn("tools/no_keycard.xml", {"check", "--walkthrough"});
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(Verdicts(run.err),
              "FILE: error: the autopilot cannot win: the ending cannot be reached: \"Nav "
              "Controller\" lies in the locked room \"Nav Deck\", and the key card is never "
              "handed out: the Captain waits for \"Blast Door Console\", which stands in the "
              "locked room \"Nav Deck\"\n");
    EXPECT_EQ(run.status, 1);
}

TEST(Autopilot, SaysWhereItIsTrappedByAWayWithoutAWayBack) {
    QuillLevelRun run = RunQuillLevelOn("tools/odd.xml", {"check", "--walkthrough"});
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(Verdicts(run.err),
              "FILE: error: the autopilot cannot win: the ending cannot be reached: \"Nav "
              "Officer\" stands in \"Nav Deck\", which no way from \"Lab\" leads to\n");
    EXPECT_EQ(run.status, 1);
}

// A Mortroid guards the Nav Deck: two PainKillers win the fight without a
// knock-out, and two are fetched of the four lying about, before the fight.
TEST(Autopilot, FetchesPainKillersOnlyForTheFightThatNeedsThem) {
    QuillLevelRun run = RunQuillLevelOn("autopilot/painkillers.xml", {"check", "--walkthrough"});
    ASSERT_EQ(run.status, 0) << run.out;
    std::vector<std::string> commands = LinesOf(run.out);
    EXPECT_EQ(std::ranges::count(commands, "Take PainKiller"), 2);
    EXPECT_EQ(std::ranges::count(commands, "Use PainKiller"), 2);
    auto lastTake = std::ranges::find(commands.rbegin(), commands.rend(), "Take PainKiller");
    EXPECT_LT(lastTake.base(), std::ranges::find(commands, "Attack Mortroid"));

    GameSession session;
    ASSERT_TRUE(session.Start(FixturePath("autopilot/painkillers.xml")));
    std::string played = session.Play(commands);
    EXPECT_EQ(Occurrences(played, "You were knocked out"), 0u);
    EXPECT_EQ(Occurrences(played, "Mortroid destroyed !"), 1u);
    EXPECT_EQ(Occurrences(played, kNavOfficerText), 1u);
}

// The Pulse Rifle's damage is minus a billion: the game's shots heal the
// Mortroid until its health wraps around past the largest 32-bit number and
// it falls at the third. The autopilot foresees the fight as the game plays
// it: two answers, so two PainKillers fetched before it and no knock-out.
TEST(Autopilot, ForeseesShotsThatWrapAroundAsTheGamePlaysThem) {
    QuillLevelRun run = RunQuillLevelOn("autopilot/wrapping_shots.xml", {"check", "--walkthrough"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> commands = LinesOf(run.out);
    EXPECT_EQ(std::ranges::count(commands, "Take PainKiller"), 2);
    EXPECT_EQ(std::ranges::count(commands, "Use PainKiller"), 2);
    EXPECT_EQ(std::ranges::count(commands, "Attack Mortroid"), 3);
    auto lastTake = std::ranges::find(commands.rbegin(), commands.rend(), "Take PainKiller");
    EXPECT_LT(lastTake.base(), std::ranges::find(commands, "Attack Mortroid"));

    GameSession session;
    ASSERT_TRUE(session.Start(FixturePath("autopilot/wrapping_shots.xml")));
    std::string played = session.Play(commands);
    EXPECT_EQ(Occurrences(played, "Enemy Health : 1000000120 \t \t Player Health : 20\n"), 1u);
    EXPECT_EQ(Occurrences(played, "Enemy Health : 2000000120 \t \t Player Health : 20\n"), 1u);
    EXPECT_EQ(Occurrences(played, "You were knocked out"), 0u);
    EXPECT_EQ(Occurrences(played, "Mortroid destroyed !"), 1u);
    EXPECT_EQ(Occurrences(played, kNavOfficerText), 1u);
}

// A Dreadbot's answer knocks the player out at full health, and the Pulse
// Rifle heals it by a billion a shot. It is no robot that cannot be beaten:
// it keeps its wounds, and the third shot wraps its health below zero.
TEST(Autopilot, WinsThroughKnockOutsWhereShotsWrapAround) {
    QuillLevelRun run =
        RunQuillLevelOn("autopilot/wrapping_knock_outs.xml", {"check", "--walkthrough"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> commands = LinesOf(run.out);
    EXPECT_EQ(std::ranges::count(commands, "Attack Dreadbot"), 3);

    GameSession session;
    ASSERT_TRUE(session.Start(FixturePath("autopilot/wrapping_knock_outs.xml")));
    std::string played = session.Play(commands);
    EXPECT_EQ(Occurrences(played, "You were knocked out"), 2u);
    EXPECT_EQ(Occurrences(played, "Enemy Health : 2000000200 \t \t Player Health : 0\n"), 1u);
    EXPECT_EQ(Occurrences(played, "Dreadbot destroyed !"), 1u);
    EXPECT_EQ(Occurrences(played, kNavOfficerText), 1u);
}

// The game plays the level the walkthrough read and checked: it does not
// read the file again.
TEST(Autopilot, PlaysTheLevelAsTheCheckReadIt) {
    tinyxml2::XMLDocument level;
    ASSERT_TRUE(ReadAndCheckLevel(FixturePath("tools/quest.xml"), level).empty());
    WalkthroughResult result = PlayWalkthrough(FixturePath("no-such-level.xml"), level);
    EXPECT_TRUE(result.verdict == WalkthroughVerdict::kWon) << result.reason;
    EXPECT_EQ(result.commands, PlayWalkthroughOn(FixturePath("tools/quest.xml")).commands);
}

// It says it cannot win only for a fault of the level, and names it.
TEST(Autopilot, CannotWinOnlyForAFaultOfTheLevelAndSaysWhich) {
    struct Case {
        const char* fixture;
        const char* reason;
    };
    const Case cases[] = {
        {"autopilot/item_nowhere.xml",
         "the item \"Nav Controller\" lies in no room and no one hands it out"},
        {"autopilot/key_nowhere.xml",
         "\"Nav Officer\" stands in the locked room \"Nav Deck\", and the item \"Deck Key\" "
         "lies in no room and no one hands it out"},
        {"autopilot/out_of_reach.xml",
         "\"Nav Officer\" stands in \"Nav Deck\", which no way from \"Armory\" leads to"},
        {"autopilot/unbeatable.xml",
         "the Dreadbot in \"Reactor\" stands in the way and cannot be beaten: no weapon to be "
         "had does it damage, and neither an EMP Grenade nor a HackDex can be had"},
    };
    for (const Case& one : cases) {
        QuillLevelRun run = RunQuillLevelOn(one.fixture, {"check", "--walkthrough"});
        EXPECT_EQ(run.out, "") << one.fixture;
        EXPECT_EQ(Verdicts(run.err),
                  std::string("FILE: error: the autopilot cannot win: the ending cannot "
                              "be reached: ") +
                      one.reason + "\n");
        EXPECT_EQ(run.status, 1) << one.fixture;
    }
}

// A hundred Dreadbots, each shot a knock-out: the level can be won, in more
// commands than the station's budget. The autopilot says it gave up, with a
// status of its own.
TEST(Autopilot, GivesUpWithAStatusOfItsOwnAtTheStationsBudget) {
    const int rooms = 6;
    QuillLevelRun run = RunQuillLevelOn("autopilot/endless_fight.xml", {"check", "--walkthrough"});
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(Verdicts(run.err), "FILE: note: the autopilot gave up: no win within " +
                                     std::to_string(CommandBudget(rooms)) + " commands\n");
    EXPECT_EQ(run.status, 3);

    WalkthroughResult result = PlayWalkthroughOn(FixturePath("autopilot/endless_fight.xml"));
    EXPECT_EQ(result.verdict, WalkthroughVerdict::kGaveUp);
    EXPECT_EQ(result.commands.size(), static_cast<std::size_t>(CommandBudget(rooms)));
    EXPECT_GT(CommandBudget(100'000), 100'000);
}

TEST(Autopilot, PlaysNoLevelTheGameRefuses) {
    QuillLevelRun run = RunQuillLevelOn("tools/broken.xml", {"check", "--walkthrough"});
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("FILE:4: error: <pickable> has no <name>\n")) << run.err;
    EXPECT_EQ(run.err.find("autopilot"), std::string::npos);
    EXPECT_EQ(run.status, 1);
}

TEST(Autopilot, GivesUpAtTheBoundOnCommands) {
    WalkthroughResult result =
        PlayWalkthroughOn(FixturePath("tools/quest.xml"), {.maxCommands = 10});
    EXPECT_FALSE(result.verdict == WalkthroughVerdict::kWon);
    EXPECT_EQ(result.reason, "no win within 10 commands");
    EXPECT_EQ(result.commands.size(), 10u);
}

TEST(Autopilot, LeavesTheConsoleAndNoGameBehind) {
    ScriptedConsole mine;
    InstallConsole(&mine);
    WalkthroughResult result = PlayWalkthroughOn(FixturePath("tools/quest.xml"));
    EXPECT_TRUE(result.verdict == WalkthroughVerdict::kWon);
    EXPECT_EQ(&TheConsole(), &mine);
    EXPECT_EQ(mine.Output(), "");
    InstallConsole(nullptr);

    // A second walkthrough in the same process starts from a fresh station.
    EXPECT_EQ(PlayWalkthroughOn(FixturePath("tools/quest.xml")).commands, result.commands);
}

}  // namespace
