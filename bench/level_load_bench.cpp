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

PeakRun ProbePeak(const char* work, int rooms) {
    return [=](benchmark::State&) { return ProbePeakKiB(work, GeneratedLevelFile(rooms)); };
}

}  // namespace

void RegisterLevelLoadFigures() {
    for (int rooms : kSizes) {
        Figure figure{.name = "LevelLoad",
                      .size = std::to_string(rooms),
                      .goal = {.ratio = 1.5, .growth = Growth::LikeBound},
                      .rounds = LoadRounds(rooms),
                      .units = static_cast<double>(rooms),
                      .unit = "room"};
        RegisterProbeFigure(figure, "load", "parse", GeneratedLevel(rooms));
    }
    // The memory has no goal; it is shown for what it is.
    for (int rooms : kSizes) {
        Figure figure{.name = "LevelMemory",
                      .size = std::to_string(rooms),
                      .goal = {.growth = Growth::Shown},
                      .rounds = kMemoryRuns,
                      .units = static_cast<double>(rooms),
                      .unit = "room"};
        RegisterPeakFigure(figure, ProbePeak("load", rooms), ProbePeak("parse", rooms));
    }
}
