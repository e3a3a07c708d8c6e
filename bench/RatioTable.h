#pragma once

#include <benchmark/benchmark.h>

#include <ostream>
#include <string>
#include <vector>

#include "bench/Figures.h"

// Google Benchmark's console report, then what the library does not do: each
// figure's median of ours over its bound against the goal, and how ours
// grows with the size of the station (bench/Figures.h).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

    // Runs that ended in an error, of every benchmark, figure or not.
    int errors = 0;

private:
    // A figure's medians: seconds or KiB.
    struct Result {
        const Figure* figure = nullptr;
        double ours = 0;
        double bound = 0;
        std::string error;
    };
    // In the order the figures ran.
    std::vector<Result> results;

    Result& ResultOf(const Figure& figure);
    void PrintRatios(std::ostream& out) const;
    void PrintGrowth(std::ostream& out) const;
    void PrintGrowthOf(std::ostream& out, const std::string& figureName) const;
};
