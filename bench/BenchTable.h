#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

// The figures of `make bench`, side by side. Every benchmark named
// "<Figure>/ours/<size>" is paired with "<Figure>/bound/<size>": our time (or
// peak memory, for a run that reports the counter PeakKiB) against the lower
// bound's, their ratio and the goal. A figure may instead have a fixed bound
// (FixedBoundKiBOf) and only "<Figure>/ours/<size>" runs.
class BenchTable {
public:
    struct Side {
        double value = 0;     // nanoseconds, or KiB for memory
        double units = 0;     // commands or rooms done in that time, when known
        bool memory = false;  // value is a peak memory in KiB
        bool fromAggregate = false;
        std::string error;
    };
    struct Entry {
        std::string figure;
        std::string size;
        Side ours;
        Side bound;
        bool hasOurs = false;
        bool hasBound = false;
    };

    // Takes a run reported by Google Benchmark; runs not named as a figure are left out.
    void Add(const benchmark::BenchmarkReporter::Run& run);

    // The ratio table, then how the costs grow with the size of the station.
    void Print(std::ostream& out) const;

    // The goal of a figure's ratio ours/bound; 0 when it has none.
    static double GoalOf(const std::string& figure);
    // The same for one size of the figure, where a size has a goal of its own.
    static double GoalOf(const std::string& figure, const std::string& size);
    // The bound of a figure whose bound is a fixed peak memory, not a
    // measured run, in KiB; 0 for the others.
    static double FixedBoundKiBOf(const std::string& figure);

private:
    // figure -> size -> entry, in the order the figures came.
    std::map<std::string, std::map<std::string, Entry>> entries;
    std::vector<std::string> figureOrder;

    void PrintRatios(std::ostream& out) const;
    void PrintGrowth(std::ostream& out) const;
};

// Google Benchmark's console report, and every run kept for the table.
class TableReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;

    BenchTable table;
    // Runs that ended in an error, of every benchmark, figure or not.
    int errors = 0;
};
