/*
 * Gathers the figures' results while the library reports its runs, then prints two tables after
 * the last one. ReportRuns keeps one Result for each figure, and Finalize prints the ratios
 * against the goals, then the growth across sizes. The growth table groups results by figure name
 * and compares only the smallest and largest size that gave a value. Results point to the
 * registered figures, which must therefore stay in place until Finalize is done.
 */
#include "bench/RatioTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iomanip>

namespace {

using Run = benchmark::BenchmarkReporter::Run;

double CounterOr(const Run& run, const char* name, double otherwise) {
    auto found = run.counters.find(name);
    return found == run.counters.end() ? otherwise : found->second.value;
}

// A size may also be a station's name. Only plain digits pass, so "1.5", "-5" and the empty text
// are turned away before sizes are converted to numbers.
bool IsNumber(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string TwoDecimals(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Returns 0 for no limit, as for Shown. From 100 rooms to 10000 the logarithmic limit is 4 / 2 =
// 2; the smallest size must be above 1, where its logarithm is above zero.
double LimitOf(Growth growth, double smallest, double largest, double boundGrowth) {
    switch (growth) {
        case Growth::Logarithmic:
            return std::log(largest) / std::log(smallest);
        case Growth::LikeBound:
            return 1.5 * boundGrowth;
        case Growth::Flat:
            return 1.05;
        default:
            return 0;
    }
}

}  // namespace

// Matches by the figure's address, not its name, since the sizes of one figure share a name. The
// reference holds only until a later call adds a result, which may move the vector's elements.
RatioReporter::Result& RatioReporter::ResultOf(const Figure& figure) {
    for (Result& result : results) {
        if (result.figure == &figure) {
            return result;
        }
    }
    Result& result = results.emplace_back();
    result.figure = &figure;
    return result;
}

// Keeps each figure's median; a figure run once has only that run, and one
// whose rounds all failed only the failures.
void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // Counted before the filter below, which skips benchmarks that are not figures.
        errors += run.error_occurred ? 1 : 0;
        const Figure* figure = FindFigure(run.run_name.function_name);
        bool aggregate = run.run_type == Run::RT_Aggregate;
        // Mean, deviation and other aggregates would overwrite the median. Single runs pass, as a
        // figure run once has no aggregates.
        if (figure == nullptr || (aggregate && run.aggregate_name != "median")) {
            continue;
        }
        Result& result = ResultOf(*figure);
        if (run.error_occurred) {
            // Later good runs do not clear this, so one failed round marks the figure as an error
            // even when a median follows.
            result.error = run.error_message;
            continue;
        }
        // Each run overwrites the one before; the library reports aggregates after the single
        // runs, so the median is what remains. A time counter is looked for first, then a memory
        // one.
        result.ours = CounterOr(run, "ours_s", CounterOr(run, "ours_KiB", 0));
        result.bound =
            CounterOr(run, "bound_s", CounterOr(run, "bound_KiB", figure->goal.fixedBoundKiB));
    }
}

void RatioReporter::Finalize() {
    PrintRatios(GetOutputStream());
    PrintGrowth(GetOutputStream());
}

void RatioReporter::PrintRatios(std::ostream& out) const {
    out << "\nOurs against the bound of the design: the median of ours_s over bound_s (time\n"
           "of a run), or of ours_KiB over bound_KiB (peak memory, or a bound fixed by the\n"
           "design)\n\n";
    out << std::left << std::setw(25) << "Figure" << std::setw(10) << "Size" << std::right
        << std::setw(7) << "Ratio" << std::setw(7) << "Goal"
        << "  Verdict\n";
    for (const Result& result : results) {
        const Goal& goal = result.figure->goal;
        std::string ratio = "-";
        std::string verdict;
        // An error hides the ratio even if one could be computed. A figure without a goal shows
        // its ratio with an empty verdict.
        if (!result.error.empty()) {
            verdict = "error: " + result.error;
        } else if (result.ours > 0 && result.bound > 0) {
            ratio = TwoDecimals(result.ours / result.bound);
            if (goal.ratio > 0) {
                // Compares the unrounded ratio: 1.004 against a goal of 1 prints as 1.00 and is
                // still MISSED.
                verdict = result.ours / result.bound <= goal.ratio ? "met" : "MISSED";
            }
        } else {
            verdict = "not measured";
        }
        out << std::left << std::setw(25) << result.figure->name << std::setw(10)
            << result.figure->size << std::right << std::setw(7) << ratio << std::setw(7)
            << (goal.ratio > 0 ? TwoDecimals(goal.ratio) : "-") << "  " << verdict << "\n";
    }
}

void RatioReporter::PrintGrowth(std::ostream& out) const {
    out << "\nGrowth with the size of the station: ours per room or command at the largest\n"
           "size over the smallest, the bound's beside it. Commands may grow at most\n"
           "logarithmically (limit log(largest)/log(smallest)); the level load at most 1.5\n"
           "times the bound's growth; the generator's whole peak at most 1.05 times.\n\n";
    out << std::left << std::setw(25) << "Figure" << std::setw(15) << "Sizes" << std::right
        << std::setw(7) << "Ours" << std::setw(7) << "Bound" << std::setw(7) << "Limit"
        << "  Verdict\n";
    // Several sizes share one name; each name gets its line once, at its first result.
    std::vector<std::string> printed;
    for (const Result& result : results) {
        const std::string& name = result.figure->name;
        if (result.figure->goal.growth == Growth::None ||
            std::find(printed.begin(), printed.end(), name) != printed.end()) {
            continue;
        }
        printed.push_back(name);
        PrintGrowthOf(out, name);
    }
}

void RatioReporter::PrintGrowthOf(std::ostream& out, const std::string& name) const {
    std::vector<const Result*> sizes;
    for (const Result& result : results) {
        // Named stations, failed figures and sizes without a value drop out, so the ends compared
        // are the outermost sizes that were measured.
        if (result.figure->name == name && IsNumber(result.figure->size) && result.error.empty() &&
            result.ours > 0) {
            sizes.push_back(&result);
        }
    }
    if (sizes.size() < 2) {
        return;
    }
    auto sizeOf = [](const Result* result) { return std::stod(result->figure->size); };
    std::sort(sizes.begin(), sizes.end(), [&](auto a, auto b) { return sizeOf(a) < sizeOf(b); });
    const Result& smallest = *sizes.front();
    const Result& largest = *sizes.back();
    auto growthOf = [&](double smallestValue, double largestValue) {
        // Units left at 0 count as 1, which compares the whole values instead of those per unit.
        auto units = [](const Result& result) {
            return result.figure->units > 0 ? result.figure->units : 1;
        };
        // With 2 s for 100 rooms and 40 s for 1000, this is 0.04 / 0.02 = 2: each room costs twice
        // as much.
        return (largestValue / units(largest)) / (smallestValue / units(smallest));
    };
    // The goal of the smallest size speaks for the whole figure.
    const Goal& goal = smallest.figure->goal;
    // A bound fixed by the design has no growth to measure. Its column then shows "-", and a
    // LikeBound limit becomes 0, which leaves the verdict empty.
    bool boundMeasured = goal.fixedBoundKiB == 0 && smallest.bound > 0 && largest.bound > 0;
    double ours = growthOf(smallest.ours, largest.ours);
    double bound = boundMeasured ? growthOf(smallest.bound, largest.bound) : 0;
    double limit = LimitOf(goal.growth, sizeOf(&smallest), sizeOf(&largest), bound);
    out << std::left << std::setw(25) << name << std::setw(15)
        << (smallest.figure->size + "-" + largest.figure->size) << std::right << std::setw(7)
        << TwoDecimals(ours) << std::setw(7) << (boundMeasured ? TwoDecimals(bound) : "-")
        << std::setw(7) << (limit > 0 ? TwoDecimals(limit) : "-") << "  "
        << (limit > 0 ? (ours <= limit ? "met" : "MISSED") : "") << "\n";
}
