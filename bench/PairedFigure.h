#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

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

// Rounds for every paired figure instead of their own (0: their own); set by
// quill_bench's --quill_rounds=N, e.g. 1 for a quick pass.
void SetPairedRounds(int rounds);

// The processor time of this process so far, in seconds.
double ProcessSeconds();
