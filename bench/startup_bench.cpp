// Start-up: the real game, from its start to the end of its (empty) input, on
// the shipped level, against a minimal program that parses the same level and
// prints the same texts (bench/minimal_startup.cpp). Each run is a fresh
// process, as a player's start is; the peak memory of each is the child's own.
// The time of a run is the processor time of the child (user and system, the
// loading of its libraries included): on a machine shared with other work the
// time from start to end mostly measures the wait for a processor. The two
// are run in alternation (bench/Figures.h).
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "bench/ChildProcess.h"
#include "bench/Figures.h"

namespace {

const std::string kGame = QUILL_GAME_PROGRAM;
const std::string kMinimal = QUILL_MINIMAL_STARTUP_PROGRAM;
// The game reads ../Resources/gameLevel.xml from its working folder.
const std::string kWorkingFolder = std::string(QUILL_SOURCE_DIR) + "/bin";

// Rounds of the time figure, each a run of the game and one of the minimal program.
constexpr int kStartupRounds = 101;
constexpr int kMemoryRuns = 5;

// Empty when the game and the minimal program print the same bytes and end
// well; else what is wrong. Asked once.
const std::string& OpeningProblem() {
    static const std::string problem = [] {
        ChildRun game = RunChild({kGame}, kWorkingFolder, true);
        ChildRun minimal = RunChild({kMinimal}, kWorkingFolder, true);
        if (!game.started || game.exitStatus != 0) {
            return std::string("the game does not start and end well: ") + kGame;
        }
        if (!minimal.started || minimal.exitStatus != 0) {
            return std::string("the minimal program does not start and end well: ") + kMinimal;
        }
        if (game.output != minimal.output) {
            return std::string("the minimal program does not print what the game prints");
        }
        return std::string();
    }();
    return problem;
}

// One run of the program: the processor time of the child, or -1 when it
// did not end well.
double StartupSeconds(const std::string& program) {
    ChildRun run = RunChild({program}, kWorkingFolder);
    return run.exitStatus == 0 ? run.cpuSeconds : -1;
}

long OnePeak(const std::string& program) {
    ChildRun run = RunChildForPeak(program, kWorkingFolder);
    if (run.exitStatus != 0 || run.peakKiB <= 0) {
        throw std::runtime_error("the program did not run to its end through the launcher");
    }
    return run.peakKiB;
}

void StartupMemory(benchmark::State& state, const std::string& program) {
    if (!OpeningProblem().empty()) {
        state.SkipWithError(OpeningProblem().c_str());
        return;
    }
    MeasureMedianPeak(state, kMemoryRuns, [&] { return OnePeak(program); });
}

}  // namespace

void RegisterStartupBenchmarks() {
    RegisterPairedFigure("Startup", "shipped", kStartupRounds, [] {
        PairedRuns runs;
        runs.prepare = [] { return OpeningProblem(); };
        runs.ours = [] { return StartupSeconds(kGame); };
        runs.bound = [] { return StartupSeconds(kMinimal); };
        return runs;
    });
    for (const auto& [side, program] : {std::pair{"ours", kGame}, std::pair{"bound", kMinimal}}) {
        benchmark::RegisterBenchmark((std::string("StartupMemory/") + side + "/shipped").c_str(),
                                     StartupMemory, program)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
}
