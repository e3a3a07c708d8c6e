#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "bench/GeneratedLevels.h"

// The figures of `make bench`: each one benchmark "<Figure>/<size>" that
// measures ours and the bound of the design side by side, round after round
// (the benchmark's repetitions), and reports them as Google Benchmark
// counters: ours_s and bound_s (seconds of one run), or ours_KiB and
// bound_KiB (peak memory). The library gives their median over the rounds;
// bench/RatioTable.h sets each median against the figure's goal.

// How ours may grow per unit (room, command) from the smallest size of the
// figure to the largest.
enum class Growth {
    None,         // not compared across sizes
    Shown,        // shown without a limit
    Logarithmic,  // at most log(largest) / log(smallest)
    LikeBound,    // at most 1.5 times the bound's growth
    Flat,         // the whole figure at most 1.05 times (units play no part)
};

struct Goal {
    double ratio = 0;          // ours at most this times the bound; 0: no goal
    double fixedBoundKiB = 0;  // a bound fixed by the design, where none is measured
    Growth growth = Growth::None;
};

struct Figure {
    std::string name;  // e.g. "LevelLoad"
    std::string size;  // rooms, or a station's name
    Goal goal;
    int rounds = 1;
    double units = 0;       // rooms or commands of one run, for the growth
    const char* unit = "";  // "room" or "command"
};

// Ours and the bound of a time figure, one of each a round, measured in
// alternation so that both meet the same load of a shared machine: ours
// first in even rounds, the bound first in odd ones.
struct PairedRuns {
    // Gets both sides ready; what keeps them from being measured, or nothing.
    std::function<std::string()> prepare;
    // One run of a side: the time it took in seconds, negative when it failed.
    std::function<double()> ours;
    std::function<double()> bound;
};
void RegisterPairedFigure(const Figure& figure, std::function<PairedRuns()> makeRuns);

// A figure of two works of quill-probe on the level (bench/LevelProbe.h),
// e.g. "map" against "load": each run a fresh process, timed in processor time.
void RegisterProbeFigure(const Figure& figure, const std::string& oursWork,
                         const std::string& boundWork, LevelMaker level);
// The same with a level of its own for each side, e.g. "load" of a station
// with a story against "load" of the station without it.
void RegisterProbeFigure(const Figure& figure, const std::string& oursWork, LevelMaker oursLevel,
                         const std::string& boundWork, LevelMaker boundLevel);

// A peak memory figure: each round one run of ours (and of the bound, when
// there is one), a fresh process whose peak in KiB it returns, or throws an
// exception saying why it could not. It may add counters of its own.
using PeakRun = std::function<long(benchmark::State&)>;
void RegisterPeakFigure(const Figure& figure, PeakRun ours, PeakRun bound = nullptr);

// The figure registered under the benchmark's name, or null.
const Figure* FindFigure(const std::string& benchmarkName);

// Rounds for every figure instead of their own (0: their own); set by
// quill_bench's --quill_rounds=N, e.g. 1 for a quick pass. Set it before
// the figures are registered.
void SetRoundsForAll(int rounds);

// The figures that failed, each "<benchmark>: <why>" once. The library's
// median leaves out a failed round when others were measured; this does not.
const std::vector<std::string>& FailedFigures();

// The processor time of this process so far, in seconds.
double ProcessSeconds();

// Each file of figures registers them in one function, which quill_bench's
// main calls in the order of the table (bench/BenchMain.cpp).
void RegisterLevelLoadFigures();      // bench/level_load_bench.cpp
void RegisterCommandFigures();        // bench/commands_bench.cpp
void RegisterStartupFigures();        // bench/startup_bench.cpp
void RegisterRobotMemoryFigures();    // bench/robot_memory_bench.cpp
void RegisterRefusedLevelFigures();   // bench/refused_level_bench.cpp
void RegisterLevelToolFigures();      // bench/level_tools_bench.cpp
void RegisterBoundedMemoryFigures();  // bench/bounded_memory_bench.cpp
void RegisterMapDrawingFigures();     // bench/map_drawing_bench.cpp
void RegisterStoryFigures();          // bench/story_bench.cpp
