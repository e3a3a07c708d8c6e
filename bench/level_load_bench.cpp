// Figure 1, level load: what start-up does with the level file (read it,
// check it, fill the World) against tinyxml2 parsing the same file and
// nothing else, on generated stations of 100 to 100,000 rooms; and the peak
// memory of each.
//
// Each load runs in a fresh process (bench/LevelProbe.h), as the game loads
// its level once at start-up, and the time is that process's processor time
// for the load alone. Loads repeated in this process were at the mercy of
// what ran before: the allocator keeps or returns freed memory and fragments
// it by the history of the process, and that moved the bare parse of 100
// rooms by a factor of five.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/Figures.h"
#include "bench/GeneratedLevels.h"
#include "bench/LevelProbe.h"

namespace {

constexpr int kSizes[] = {100, 1'000, 10'000, 100'000};
constexpr int kMemoryRuns = 3;

// Fewer rounds where one load takes seconds.
int LoadRounds(int rooms) {
    return rooms <= 1'000 ? 21 : rooms <= 10'000 ? 9 : 5;
}

void LevelMemory(benchmark::State& state, const char* work, int rooms) {
    MeasureMedianPeak(state, kMemoryRuns,
                      [&] { return ProbePeakKiB(work, GeneratedLevelFile(rooms)); });
}

// Ours and the bound of each size in alternation, round after round, so that
// both meet the same load of a shared machine; each side reports its median.
const bool registered = [] {
    for (int rooms : kSizes) {
        RegisterProbeFigure("LevelLoad", std::to_string(rooms), LoadRounds(rooms), "load", "parse",
                            GeneratedLevel(rooms));
    }
    for (int rooms : kSizes) {
        for (const auto& [side, work] : {std::pair{"ours", "load"}, std::pair{"bound", "parse"}}) {
            std::string name = std::string("LevelMemory/") + side + "/" + std::to_string(rooms);
            benchmark::RegisterBenchmark(name.c_str(), LevelMemory, work, rooms)
                ->Iterations(1)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}();

}  // namespace
