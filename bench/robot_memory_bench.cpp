// Robot memory: the level of 1 MiB that asks for the most robots, a chain of
// rooms each with the 1,000 robots a room may hold (bench/RobotLevel.h),
// written at run time. Its peak memory in the game (start-up on the level to
// the end of its empty input) and in `quill-level check`, each a fresh
// process started through the peak launcher, against a fixed bound of
// 256 MiB (bench/BenchTable).
#include <benchmark/benchmark.h>

#include <exception>
#include <stdexcept>
#include <string>

#include "bench/ChildProcess.h"
#include "bench/Figures.h"
#include "bench/GeneratedLevels.h"

namespace {

constexpr std::size_t kLevelBytes = std::size_t{1} << 20;
constexpr int kMemoryRuns = 3;

const std::string kGame = QUILL_GAME_PROGRAM;
const std::string kLevelTool = QUILL_LEVEL_PROGRAM;

// The peak of one run of the side on the level; its exit status must be 0,
// which the game and the check give only to a level they accept.
long OnePeak(bool game, const RobotLevelFolder& level) {
    ChildRun run =
        game ? RunChildForPeak(kGame, (level.folder / "bin").string())
             : RunChildForPeak(kLevelTool, level.folder.string(), {"check", level.level.string()});
    if (run.exitStatus != 0 || run.peakKiB <= 0) {
        throw std::runtime_error(game ? "the game did not load the level and end well"
                                      : "quill-level check did not accept the level");
    }
    return run.peakKiB;
}

void RobotMemory(benchmark::State& state, bool game) {
    const RobotLevelFolder* level = nullptr;
    try {
        level = &HeaviestRobotLevel(kLevelBytes);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    if (MeasureMedianPeak(state, kMemoryRuns, [&] { return OnePeak(game, *level); })) {
        state.counters["rooms"] = level->rooms;
        state.counters["robots"] = static_cast<double>(level->robots);
    }
}

const bool registered = [] {
    for (bool game : {true, false}) {
        benchmark::RegisterBenchmark(game ? "RobotMemory/ours/game" : "RobotMemory/ours/check",
                                     RobotMemory, game)
            ->Iterations(1)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
