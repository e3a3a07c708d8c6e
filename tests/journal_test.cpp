// Taking lines back and playing them again. Every case is held against a
// game that never typed the line taken back: from the next prompt on, both
// must print the same bytes and end with the same station.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/Journal.h"
#include "game/ScriptedConsole.h"
#include "tests/support/GameSession.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Transcript.h"
#include "tests/support/WorldDump.h"
#include "world/World.h"

namespace {

const std::string kTakeBack = ScriptedConsole::kTakeBackMark;
const std::string kPlayAgain = ScriptedConsole::kPlayAgainMark;

using Lines = std::vector<std::string>;

Lines Join(std::initializer_list<Lines> parts) {
    Lines joined;
    for (const Lines& part : parts) {
        joined.insert(joined.end(), part.begin(), part.end());
    }
    return joined;
}

Lines Slice(const Lines& lines, std::size_t from, std::size_t to) {
    return Lines(lines.begin() + static_cast<std::ptrdiff_t>(from),
                 lines.begin() + static_cast<std::ptrdiff_t>(to));
}

std::string LevelPath(const std::string& level) {
    return level.find('/') == std::string::npos ? FixturePath(level) : SourcePath(level);
}

// A whole game in a fresh folder: the output up to the read of line `mark`
// (its prompt included) and from there on, and the station at the end.
struct Played {
    std::string before;
    std::string after;
    std::string station;
};

Played Play(const std::string& level, const Lines& lines, std::size_t mark,
            const Lines& copies = {}) {
    namespace fs = std::filesystem;
    TempFolder folder;
    for (const std::string& fixture : copies) {
        fs::copy_file(FixturePath(fixture), folder.path / fs::path(fixture).filename());
    }
    WorkingDirectory inFolder(folder.path);
    GameSession session;
    session.console.keysAsMarks = true;
    std::size_t next = 0;
    std::size_t markedAt = std::string::npos;
    session.console.ReadFrom([&]() -> std::optional<std::string> {
        if (next == mark) {
            markedAt = session.console.Output().size();
        }
        return next < lines.size() ? std::optional(lines[next++]) : std::nullopt;
    });
    Played played;
    if (!session.Start(LevelPath(level))) {
        ADD_FAILURE() << "the level was refused: " << session.console.Output();
        return played;
    }
    session.Run();
    std::string output = session.console.Output();
    if (markedAt == std::string::npos) {
        ADD_FAILURE() << "the game never read line " << mark << ":\n" << output;
        return played;
    }
    played.before = output.substr(0, markedAt);
    played.after = output.substr(markedAt);
    played.station = DumpWorld(World::GetInstance());
    return played;
}

Lines ReadLines(const std::string& path) {
    std::ifstream file(path);
    Lines lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    return lines;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

bool EndsWith(const std::string& text, const std::string& ending) {
    return text.size() >= ending.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// The game with the keys against the game without the lines they took
// back, both going on with the probe: after the keys the game says the
// notice, and from the probe's prompt on the two are the same game.
void ExpectSameGame(const std::string& level, const Lines& withKeys, const Lines& without,
                    const Lines& probe, const std::string& notice, const Lines& copies = {}) {
    Played keyed = Play(level, Join({withKeys, probe}), withKeys.size(), copies);
    Played plain = Play(level, Join({without, probe}), without.size(), copies);
    EXPECT_TRUE(EndsWith(keyed.before, notice + "\n\n > "))
        << "the game did not say \"" << notice << "\" before the prompt:\n"
        << keyed.before.substr(keyed.before.size() -
                               std::min<std::size_t>(400, keyed.before.size()));
    EXPECT_EQ(keyed.after, plain.after);
    EXPECT_EQ(keyed.station, plain.station);
}

// One case: a transcript's game, with one of its lines typed and taken back
// before the rest of the transcript goes on.
struct UndoCase {
    const char* name;
    const char* transcript;
    const char* line;  // the line taken back, at its first place in the transcript
};

const UndoCase kUndoCases[] = {
    {"Move", "movement/movement.txt", "Go North"},
    {"Take", "inventory/take_drop_list.txt", "Take PainKiller"},
    {"FightTurn", "combat/encounters.txt", "Attack Ingenoid"},
    {"KnockOut", "combat/knock_out.txt", "Attack Dreadbot"},
    {"Hack", "hacking/mortroid.txt", "Hack Mortroid"},
    {"QuestStep", "talk/ambro_parts.txt", "Talk Ambro"},
    {"Ending", "talk/ending.txt", "Talk Nav Officer"},
    {"Load", "save_file/round_trip.txt", "Load game.xml"},
    {"LoadOfAFileThatIsNoSave", "save_file/files_that_are_no_saves.txt", "Load notes.txt"},
    {"LoadOfPartOfASave", "save_file/files_that_are_no_saves.txt", "Load health_only.xml"},
};

void PrintTo(const UndoCase& undo, std::ostream* out) {
    *out << undo.name;
}

class UndoTest : public testing::TestWithParam<UndoCase> {};

TEST_P(UndoTest, PlaysOnAsIfTheLineWasNeverTyped) {
    const UndoCase& undo = GetParam();
    Transcript transcript = ReadTranscript(SourcePath("tests/transcripts/") + undo.transcript);
    const Lines& lines = transcript.input;
    auto found = std::find(lines.begin(), lines.end(), undo.line);
    ASSERT_NE(found, lines.end()) << undo.transcript << " has no line " << undo.line;
    std::size_t at = static_cast<std::size_t>(found - lines.begin());
    Lines before = Slice(lines, 0, at);
    ExpectSameGame(transcript.level, Join({before, {undo.line, kTakeBack}}), before,
                   Slice(lines, at, lines.size()), "Taken back: " + std::string(undo.line),
                   transcript.copies);
}

std::string CaseName(const testing::TestParamInfo<UndoCase>& tested) {
    return tested.param.name;
}

INSTANTIATE_TEST_SUITE_P(Journal, UndoTest, testing::ValuesIn(kUndoCases), CaseName);

// The first moves of the shipped station, with its fight in the Armory.
const Lines kOpening = {"Examine Room", "Go East", "Take Battery Pack",   "Go West",
                        "Go North",     "Go West", "Talk Guard Commander"};
const char kStation[] = "Resources/gameLevel.xml";

TEST(Journal, TakesBackEveryLineToTheStartAndNoFurther) {
    Lines keys(kOpening.size(), kTakeBack);
    ExpectSameGame(kStation, Join({kOpening, keys}), {}, {"Examine Room", "Go East"},
                   "Taken back: Examine Room");
    Played beyond = Play(kStation, Join({kOpening, keys, {kTakeBack, "Examine Room"}}),
                         2 * kOpening.size() + 1);
    EXPECT_TRUE(EndsWith(beyond.before, "There is nothing to take back.\n\n > ")) << beyond.before;
}

TEST(Journal, PlaysAgainWhatWasTakenBack) {
    Lines twoBack = Join({kOpening, {kTakeBack, kTakeBack, kPlayAgain}});
    ExpectSameGame(kStation, twoBack, Slice(kOpening, 0, kOpening.size() - 1), {"Examine Room"},
                   "Played again: Go West");
    ExpectSameGame(kStation, Join({twoBack, {kPlayAgain}}), kOpening,
                   {"Talk Guard Commander", "List Inventory"},
                   "Played again: Talk Guard Commander");
}

TEST(Journal, ANewLineLeavesNothingToPlayAgain) {
    Lines keyed = Join({kOpening, {kTakeBack, kTakeBack, "Go East", kPlayAgain}});
    Lines plain = Join({Slice(kOpening, 0, kOpening.size() - 2), {"Go East"}});
    ExpectSameGame(kStation, keyed, plain, {"Examine Room"}, "There is nothing to play again.");
}

TEST(Journal, TakesBackAQuitWithItsAnswer) {
    ExpectSameGame(kStation, Join({kOpening, {"Quit", "N", kTakeBack}}), kOpening,
                   {"List Inventory"}, "Taken back: Quit");
}

// At the Quit question the keys are no keys: the mark is an answer like any other.
TEST(Journal, AQuestionIsAnsweredNotTakenBack) {
    Played played = Play(kStation, Join({kOpening, {"Quit", kTakeBack}}), kOpening.size() + 2);
    EXPECT_TRUE(EndsWith(played.before, "[Y/N]\n" + kTakeBack +
                                            "\n\n \t \t Player Health : 100 "
                                            "\t Weapon : Arc Carbine\n\n > "))
        << played.before;
}

// The Load played back reads the save as it was then, not as a later Save
// (which stays written) left it.
TEST(Journal, ALoadPlayedBackReadsWhatItReadThen) {
    Lines before = {"Save game.xml", "Take PainKiller", "Load game.xml", "Take EMP Grenade"};
    ExpectSameGame("save.xml", Join({before, {"Save game.xml", kTakeBack}}), before,
                   {"List Inventory", "Examine Room"}, "Taken back: Save game.xml");
}

TEST(Journal, ASaveTakenBackStaysWritten) {
    namespace fs = std::filesystem;
    TempFolder folder;
    WorkingDirectory inFolder(folder.path);
    GameSession session({"Save kept.xml", kTakeBack, "Go North", kPlayAgain});
    session.console.keysAsMarks = true;
    ASSERT_TRUE(session.Start(SourcePath(kStation)));
    session.Run();
    EXPECT_TRUE(fs::exists("kept.xml"));
    fs::remove("kept.xml");
    EXPECT_TRUE(Contains(session.console.Output(), "There is nothing to play again."));
    EXPECT_FALSE(fs::exists("kept.xml")) << "a line played back wrote its save again";
}

// Every line of the walkthroughs of the shipped station taken back in turn:
// moves, fights, knock-outs, hacks, the quest's steps and the ending.
class WalkthroughUndoTest : public testing::TestWithParam<const char*> {};

TEST_P(WalkthroughUndoTest, EveryLineTakenBackPlaysOnAsIfNeverTyped) {
    Lines lines = ReadLines(SourcePath(std::string("tests/") + GetParam()));
    for (std::size_t at = 0; at < lines.size(); ++at) {
        // A Quit's answer goes back with it (above); a Quit answered Y ends the game.
        if (lines[at] == "Quit" || (at > 0 && lines[at - 1] == "Quit")) {
            continue;
        }
        SCOPED_TRACE("line " + std::to_string(at + 1) + ": " + lines[at]);
        Lines before = Slice(lines, 0, at);
        ExpectSameGame(kStation, Join({before, {lines[at], kTakeBack}}), before,
                       Slice(lines, at + 1, lines.size()), "Taken back: " + lines[at]);
        if (HasFailure()) {
            return;
        }
    }
}

std::string WalkthroughName(const testing::TestParamInfo<const char*>& tested) {
    return std::string(tested.param) == "walkthrough.txt" ? "Win" : "KnockOut";
}

INSTANTIATE_TEST_SUITE_P(Journal, WalkthroughUndoTest,
                         testing::Values("walkthrough.txt", "knockout-walkthrough.txt"),
                         WalkthroughName);

}  // namespace
