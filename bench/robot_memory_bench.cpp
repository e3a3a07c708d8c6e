// Robot memory: the level of 1 MiB that asks for the most robots, a chain of
// rooms each with the 1,000 robots a room may hold (bench/RobotLevel.h),
// written at run time. Its peak memory in the game (start-up on the level to
// the end of its empty input) and in `quill-level check`, each a fresh
// process started through the peak launcher, against a fixed bound of
// 256 MiB (bench/Figures.h).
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

// The peak of one run of the side on the level. The game must end well; the
// check reads the whole level and exits 1 for its errors (the level has no
// quest, so its ending cannot be reached), 2 or worse when it did not.
long OnePeak(bool game, const RobotLevelFolder& level) {
    ChildRun run =
        game ? RunChildForPeak(kGame, (level.folder / "bin").string())
             : RunChildForPeak(kLevelTool, level.folder.string(), {"check", level.level.string()});
    const bool ended = run.exitStatus == 0 || (!game && run.exitStatus == 1);
    if (!ended || run.peakKiB <= 0) {
        throw std::runtime_error(game ? "the game did not load the level and end well"
                                      : "quill-level check did not accept the level");
    }
    return run.peakKiB;
}

// One peak of the side; the level is written at the first.
PeakRun RobotPeak(bool game) {
    return [game](benchmark::State& state) {
        const RobotLevelFolder& level = HeaviestRobotLevel(kLevelBytes);
        state.counters["rooms"] = level.rooms;
        state.counters["robots"] = static_cast<double>(level.robots);
        return OnePeak(game, level);
    };
}

}  // namespace

void RegisterRobotMemoryFigures() {
    for (bool game : {true, false}) {
        Figure figure{.name = "RobotMemory",
                      .size = game ? "game" : "check",
                      .goal = {.ratio = 1.0, .fixedBoundKiB = 256.0 * 1024},
                      .rounds = kMemoryRuns};
        RegisterPeakFigure(figure, RobotPeak(game));
    }
}
