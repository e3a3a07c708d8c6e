// Robot memory: the level of 1 MiB that asks for the most robots, a chain of
// rooms each with the 1,000 robots a room may hold (bench/RobotLevel.h),
// written at run time. Its peak memory in the game (start-up on the level to
// the end of its empty input) and in `quill-level check`, each a fresh
// process started through the peak launcher, against a fixed bound of
// 256 MiB (bench/BenchTable).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "bench/ChildProcess.h"
#include "bench/GeneratedLevels.h"

namespace {

constexpr std::size_t kLevelBytes = std::size_t{1} << 20;
constexpr int kMemoryRuns = 3;

const std::string kGame = QUILL_GAME_PROGRAM;
const std::string kLevelTool = QUILL_LEVEL_PROGRAM;

// One run of the side on the level; its exit status must be 0, which the
// game and the check give only to a level they accept.
ChildRun RunSide(bool game, const RobotLevelFolder& level) {
    if (game) {
        return RunChildForPeak(kGame, (level.folder / "bin").string());
    }
    return RunChildForPeak(kLevelTool, level.folder.string(), {"check", level.level.string()});
}

// The median peak of a few runs, as the counter PeakKiB; the one measured
// iteration does them all.
void RobotMemory(benchmark::State& state, bool game) {
    const RobotLevelFolder* level = nullptr;
    try {
        level = &HeaviestRobotLevel(kLevelBytes);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    std::vector<long> peaks;
    for (auto _ : state) {
        for (int run = 0; run < kMemoryRuns; ++run) {
            ChildRun child = RunSide(game, *level);
            if (child.exitStatus != 0 || child.peakKiB <= 0) {
                state.SkipWithError(game ? "the game did not load the level and end well"
                                         : "quill-level check did not accept the level");
                return;
            }
            peaks.push_back(child.peakKiB);
        }
    }
    std::sort(peaks.begin(), peaks.end());
    state.counters["PeakKiB"] = static_cast<double>(peaks[peaks.size() / 2]);
    state.counters["rooms"] = level->rooms;
    state.counters["robots"] = static_cast<double>(level->robots);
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
