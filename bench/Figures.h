#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "bench/GeneratedLevels.h"

// How the figures of the table are measured.

// A figure whose two sides are measured in alternation, round after round, so
// that both meet the same load of a shared machine: ours, then the bound, then
// the bound, then ours, and so on. Each side reports the median of its rounds
// as the time of its one iteration.
struct PairedRuns {
    // Gets both sides ready; what keeps them from being measured, or nothing.
    std::function<std::string()> prepare;
    // One run of a side: the time it took in seconds, negative when it failed.
    std::function<double()> ours;
    std::function<double()> bound;
    // Commands in one run, for the growth table; 0 when not known.
    double units = 0;
};

// Registers "<figure>/ours/<size>" and "<figure>/bound/<size>". The first of
// the two to run calls makeRuns and measures both.
void RegisterPairedFigure(const std::string& figure, const std::string& size, int rounds,
                          std::function<PairedRuns()> makeRuns);

// A paired figure of two works of quill-probe on the level (bench/LevelProbe.h),
// e.g. "map" against "load": each run a fresh process, timed in processor time.
void RegisterProbeFigure(const std::string& figure, const std::string& size, int rounds,
                         const std::string& oursWork, const std::string& boundWork,
                         LevelMaker level);

// Rounds for every paired figure instead of their own (0: their own); set by
// quill_bench's --quill_rounds=N, e.g. 1 for a quick pass.
void SetPairedRounds(int rounds);

// The processor time of this process so far, in seconds.
double ProcessSeconds();

// The peak memory of a side: onePeak runs a fresh process and returns its peak
// in KiB, or throws an exception saying why it could not. The one
// measured iteration runs it that many times and reports the median as the
// counter PeakKiB. False, the benchmark skipped with the error, when a run
// failed.
bool MeasureMedianPeak(benchmark::State& state, int runs, const std::function<long()>& onePeak);

// The figures registered by main, after those that register themselves, so
// that they run in the order of the table: the station's commands
// (bench/commands_bench.cpp), then the start-up (bench/startup_bench.cpp).
void RegisterCommandBenchmarks();
void RegisterStartupBenchmarks();
