// Taking a line back, on the shipped station (game/Journal.h).
//
// Undo/10000: a line taken back at the 10,000th line of a game, against one
// taken back at the 10th; goal: at most 2 times. Each side is a game played
// to its line, which is then taken back and typed again 500 times; the time
// is the processor time of the take-backs alone, from the key to the next
// prompt.
//
// UndoMemory/10000: what the journal keeps for a game of 10,000 lines (its
// lines and its checkpoints), in KiB, against a budget of 4 MiB.
#include <cstddef>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/Figures.h"
#include "game/FreshGame.h"
#include "game/Journal.h"
#include "game/ScriptedConsole.h"

namespace {

constexpr std::size_t kLongGame = 10'000;
constexpr std::size_t kShortGame = 10;
constexpr int kTakeBacks = 500;
constexpr int kRounds = 7;
constexpr double kMemoryBudgetKiB = 4096;

const std::string kStation = std::string(QUILL_SOURCE_DIR) + "/Resources/gameLevel.xml";

// A round that leaves the player where it began: the Landing Bay and the
// Cargo Hold with its two calm Androids, an item taken and dropped, two lines
// the game does not understand.
const std::vector<std::string> kRound = {
    "Examine Room",    "Go East", "Take Battery Pack", "List Inventory", "Drop Battery Pack",
    "Examine Android", "Go West", "List Inventory",    "Jump North",     "Take"};

std::string LineOfGame(std::size_t line) {
    return kRound[line % kRound.size()];
}

std::ostream& NullOutput() {
    static std::ofstream devNull("/dev/null");
    return devNull;
}

// Plays `lines` lines of the round, then takes the last one back and types
// it again, kTakeBacks times. The seconds the take-backs took, or -1.
double SecondsOfTakeBacks(std::size_t lines) {
    ScriptedConsole console;
    console.MarkNothing();
    console.keysAsMarks = true;
    console.ForwardOutput(NullOutput());
    std::size_t typed = 0;
    int takenBack = 0;
    bool waitingForPrompt = false;
    double asked = 0;
    double spent = 0;
    console.ReadFrom([&]() -> std::optional<std::string> {
        if (waitingForPrompt) {
            spent += ProcessSeconds() - asked;
            waitingForPrompt = false;
            return LineOfGame(lines - 1);
        }
        if (typed < lines) {
            return LineOfGame(typed++);
        }
        if (takenBack++ < kTakeBacks) {
            waitingForPrompt = true;
            asked = ProcessSeconds();
            return std::string(ScriptedConsole::kTakeBackMark);
        }
        return std::nullopt;
    });
    FreshGame game(console);
    if (!game.Start(kStation)) {
        return -1;
    }
    game.Run();
    if (takenBack <= kTakeBacks) {
        return -1;
    }
    return spent;
}

// The journal's memory after a game of that many lines, in KiB.
long JournalKiB(std::size_t lines) {
    ScriptedConsole console;
    console.MarkNothing();
    console.ForwardOutput(NullOutput());
    std::size_t typed = 0;
    long kib = 0;
    console.ReadFrom([&]() -> std::optional<std::string> {
        if (typed < lines) {
            return LineOfGame(typed++);
        }
        kib = static_cast<long>(Journal::GetInstance().Bytes() / 1024);
        return std::nullopt;
    });
    FreshGame game(console);
    if (!game.Start(kStation)) {
        throw std::runtime_error("the shipped station is refused");
    }
    game.Run();
    return kib;
}

}  // namespace

void RegisterUndoFigures() {
    Figure undo{.name = "Undo",
                .size = std::to_string(kLongGame),
                .goal = {.ratio = 2},
                .rounds = kRounds,
                .units = kTakeBacks,
                .unit = "undo"};
    RegisterPairedFigure(undo, [] {
        PairedRuns runs;
        runs.prepare = [] {
            return SecondsOfTakeBacks(kShortGame) < 0 ? "no game to take back" : "";
        };
        runs.ours = [] { return SecondsOfTakeBacks(kLongGame); };
        runs.bound = [] { return SecondsOfTakeBacks(kShortGame); };
        return runs;
    });
    Figure memory{.name = "UndoMemory",
                  .size = std::to_string(kLongGame),
                  .goal = {.fixedBoundKiB = kMemoryBudgetKiB},
                  .rounds = 1,
                  .units = kLongGame,
                  .unit = "line"};
    RegisterPeakFigure(memory, [](benchmark::State&) { return JournalKiB(kLongGame); });
}
