/*
 * Collects benchmark runs into one entry per figure and size, then prints two tables from them.
 * TableReporter passes each reported run to Add, which splits the name, picks the side (ours or
 * bound) and stores its value in nanoseconds or KiB. Print comes after the runs: PrintRatios
 * divides ours by the bound at each size, and PrintGrowth compares the cost per unit at the
 * smallest and largest sizes. Both read the same entries, and both leave failed or zero values out
 * of their divisions.
 */
#include "bench/BenchTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <sstream>

namespace {

// The figures in the order the table shows them; others follow as they came.
const char* const kFigureOrder[] = {"LevelLoad",     "Commands",      "Startup",     "LevelMemory",
                                    "StartupMemory", "RobotMemory",   "BlankLevel",  "SparseLevel",
                                    "InputMemory",   "HistoryMemory", "LevelgenMemory"};

std::vector<std::string> SplitName(const std::string& name) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t slash = name.find('/', start);
        // "LevelLoad/ours/1000" gives three parts. At the last part slash is npos, and substr cuts
        // the oversized length at the end of the name.
        parts.push_back(name.substr(start, slash - start));
        if (slash == std::string::npos) {
            return parts;
        }
        start = slash + 1;
    }
}

bool IsNumber(const std::string& text) {
    // Digits only: "1000" is a number, while "", "-3" and "1.5" are not and count as names.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Sizes by number where they are numbers, else by name.
bool SizeBefore(const std::string& left, const std::string& right) {
    // As text "1000" would come before "200"; by value 200 comes first. A number beside a name is
    // compared as text.
    if (IsNumber(left) && IsNumber(right)) {
        return std::stod(left) < std::stod(right);
    }
    return left < right;
}

std::string ThreeDigits(double value) {
    char text[32];
    // Fewer decimals as the value grows, to keep the columns narrow: 3.14159 gives "3.14", 42.37
    // gives "42.4" and 512.6 gives "513".
    if (value < 10) {
        std::snprintf(text, sizeof text, "%.2f", value);
    } else if (value < 100) {
        std::snprintf(text, sizeof text, "%.1f", value);
    } else {
        std::snprintf(text, sizeof text, "%.0f", value);
    }
    return text;
}

std::string FormatTime(double nanoseconds) {
    // The largest unit that leaves at least 1 is taken: 2500 ns becomes "2.50 us".
    if (nanoseconds >= 1e9) {
        return ThreeDigits(nanoseconds / 1e9) + " s";
    }
    if (nanoseconds >= 1e6) {
        return ThreeDigits(nanoseconds / 1e6) + " ms";
    }
    if (nanoseconds >= 1e3) {
        return ThreeDigits(nanoseconds / 1e3) + " us";
    }
    return ThreeDigits(nanoseconds) + " ns";
}

std::string FormatValue(const BenchTable::Side& side) {
    // Only the word fits the column; PrintRatios puts the message itself in the verdict.
    if (!side.error.empty()) {
        return "error";
    }
    if (side.memory) {
        return std::to_string(std::lround(side.value)) + " KiB";
    }
    return FormatTime(side.value);
}

std::string FormatPerUnit(const BenchTable::Side& side) {
    // Zero units means that the count of rooms or commands is unknown, so there is nothing to
    // divide by. Otherwise 4096 KiB over 1000 rooms gives "4.10 KiB".
    if (!side.error.empty() || side.units <= 0) {
        return "-";
    }
    double perUnit = side.value / side.units;
    return side.memory ? ThreeDigits(perUnit) + " KiB" : FormatTime(perUnit);
}

std::string FormatRatio(double ratio) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(2) << ratio;
    return text.str();
}

// "1.5", "3.0", "30": three characters at most.
std::string FormatGoal(double goal) {
    return goal >= 10 ? std::to_string(std::lround(goal)) : FormatRatio(goal).substr(0, 3);
}

bool Usable(const BenchTable::Side& side, bool present) {
    // A value must be above zero because it may become a divisor, in a ratio or in a growth.
    return present && side.error.empty() && side.value > 0;
}

}  // namespace

double BenchTable::GoalOf(const std::string& figure) {
    // The start-up's goal leaves room for the shared libraries the game loads
    // beyond the bare parse: libedit and those it needs, as Debian wants them.
    if (figure == "LevelLoad" || figure == "Commands" || figure == "Startup" ||
        figure == "StartupMemory") {
        return 1.5;
    }
    if (figure == "LevelCheck") {
        return 3.0;
    }
    if (figure == "Autopilot") {
        return 30.0;
    }
    if (figure == "LevelMap") {
        return 3.0;
    }
    if (figure == "RobotMemory" || figure == "BlankLevel" || figure == "SparseLevel" ||
        figure == "InputMemory" || figure == "HistoryMemory" || figure == "LevelgenMemory") {
        return 1.0;
    }
    // Zero stands for no goal: PrintRatios still shows the ratio, but a dash for the goal and no
    // verdict. LevelMemory is such a figure.
    return 0;
}

double BenchTable::FixedBoundKiBOf(const std::string& figure) {
    if (figure == "RobotMemory") {
        return 256.0 * 1024;
    }
    if (figure == "BlankLevel") {
        // Three times the 100 MB the XML reader must hold.
        return 3 * 100'000'000.0 / 1024;
    }
    if (figure == "SparseLevel") {
        return 16.0 * 1024;
    }
    // Input, history and generator: what each must hold is a line of 1 MiB,
    // the history's last MiB or a piece of 64 KiB of text, beside the program
    // itself.
    if (figure == "InputMemory" || figure == "HistoryMemory") {
        return 32.0 * 1024;
    }
    return figure == "LevelgenMemory" ? 16.0 * 1024 : 0;
}

void BenchTable::Add(const benchmark::BenchmarkReporter::Run& run) {
    std::string name = run.run_name.function_name;
    if (!run.run_name.args.empty()) {
        name += "/" + run.run_name.args;
    }
    std::vector<std::string> parts = SplitName(name);
    // The third part is the size, and parts after it are ignored. A benchmark with fewer parts, or
    // with another word in the middle, stays out of the table.
    if (parts.size() < 3 || (parts[1] != "ours" && parts[1] != "bound")) {
        return;
    }
    // With repetitions, the single rounds and several aggregates are reported under the same name;
    // of the aggregates only the median is kept.
    bool aggregate = run.run_type == benchmark::BenchmarkReporter::Run::RT_Aggregate;
    if (aggregate && run.aggregate_name != "median") {
        return;
    }
    const std::string& figure = parts[0];
    const std::string& size = parts[2];
    // This must be asked before entries[figure] below, which creates the figure and would hide
    // that it is new.
    if (!entries.contains(figure)) {
        figureOrder.push_back(figure);
    }
    Entry& entry = entries[figure][size];
    entry.figure = figure;
    entry.size = size;
    // The fixed bound is filled in with the first run of a size, so that ours has something to be
    // compared with. A measured bound run for the same size would replace it.
    if (double bound = FixedBoundKiBOf(figure); bound > 0 && !entry.hasBound) {
        entry.hasBound = true;
        entry.bound.value = bound;
        entry.bound.memory = true;
    }
    bool ours = parts[1] == "ours";
    Side& side = ours ? entry.ours : entry.bound;
    bool& present = ours ? entry.hasOurs : entry.hasBound;
    // A median is not overwritten by a single round, whichever comes first; between two single
    // rounds the later one stays.
    if (present && side.fromAggregate && !aggregate) {
        return;
    }
    present = true;
    // Starting from an empty side keeps no error, units or memory flag of an earlier run.
    side = Side{};
    side.fromAggregate = aggregate;
    if (run.error_occurred) {
        side.error = run.error_message;
        return;
    }
    if (auto peak = run.counters.find("PeakKiB"); peak != run.counters.end()) {
        side.value = peak->second.value;
        side.memory = true;
    } else {
        // Real time where the benchmark asked for it (child processes), else CPU time.
        bool realTime = run.run_name.time_type.find("real_time") != std::string::npos ||
                        run.run_name.time_type.find("manual_time") != std::string::npos;
        double perIteration = realTime ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime();
        // The adjusted time is in the run's own unit, and the multiplier is the number of those
        // units in a second: 2.5 ms gives 2.5 * 1e9 / 1e3 = 2,500,000 ns.
        side.value = perIteration * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
    // A reported count of commands goes first. Without one, the size itself is the number of rooms
    // for the two level figures, so "1000" gives 1000 units, on the bound's side too.
    if (auto commands = run.counters.find("commands"); commands != run.counters.end()) {
        side.units = commands->second.value;
    } else if (IsNumber(size) && (figure == "LevelLoad" || figure == "LevelMemory")) {
        side.units = std::stod(size);
    } else if (figure == "LevelgenMemory") {
        // The whole peak: the generator's must not grow with the rooms at all.
        side.units = 1;
    }
}

void BenchTable::Print(std::ostream& out) const {
    PrintRatios(out);
    PrintGrowth(out);
}

void BenchTable::PrintRatios(std::ostream& out) const {
    std::vector<std::string> figures;
    for (const char* figure : kFigureOrder) {
        if (entries.contains(figure)) {
            figures.push_back(figure);
        }
    }
    for (const std::string& figure : figureOrder) {
        // Figures with a dot in their name are left out of this table, but can still appear in the
        // growth table.
        if (figure.find('.') == std::string::npos &&
            std::find(figures.begin(), figures.end(), figure) == figures.end()) {
            figures.push_back(figure);
        }
    }
    out << "\nOurs against the bound of the design (time per run, or peak memory)\n\n";
    out << std::left << std::setw(15) << "Figure" << std::setw(9) << "Size" << std::right
        << std::setw(12) << "Ours" << std::setw(12) << "Bound" << std::setw(8) << "Ratio"
        << std::setw(7) << "Goal"
        << "  Verdict\n";
    for (const std::string& figure : figures) {
        std::vector<const Entry*> rows;
        for (const auto& [size, entry] : entries.at(figure)) {
            rows.push_back(&entry);
        }
        // The map holds the sizes in text order, so the rows are sorted again by value.
        std::sort(rows.begin(), rows.end(),
                  [](const Entry* a, const Entry* b) { return SizeBefore(a->size, b->size); });
        double goal = GoalOf(figure);
        for (const Entry* entry : rows) {
            out << std::left << std::setw(15) << figure << std::setw(9) << entry->size << std::right
                << std::setw(12) << (entry->hasOurs ? FormatValue(entry->ours) : "-")
                << std::setw(12) << (entry->hasBound ? FormatValue(entry->bound) : "-");
            std::string ratio = "-";
            std::string verdict;
            if (Usable(entry->ours, entry->hasOurs) && Usable(entry->bound, entry->hasBound)) {
                double value = entry->ours.value / entry->bound.value;
                ratio = FormatRatio(value);
                if (goal > 0) {
                    // The unrounded ratio decides: 1.504 is shown as 1.50 and still misses a goal
                    // of 1.5.
                    verdict = value <= goal ? "met" : "MISSED";
                }
            } else {
                // Our error is named before the bound's. "not run" also covers a side whose value
                // is zero.
                verdict = !entry->ours.error.empty()    ? "ours: " + entry->ours.error
                          : !entry->bound.error.empty() ? "bound: " + entry->bound.error
                                                        : "not run";
            }
            out << std::setw(8) << ratio << std::setw(7) << (goal > 0 ? FormatGoal(goal) : "-")
                << "  " << verdict << "\n";
        }
    }
}

void BenchTable::PrintGrowth(std::ostream& out) const {
    // Every figure measured at several numeric sizes with a known number of
    // rooms or commands per run.
    std::vector<std::string> figures;
    std::vector<std::string> sizes;
    for (const std::string& figure : figureOrder) {
        int measured = 0;
        for (const auto& [size, entry] : entries.at(figure)) {
            if (IsNumber(size) && Usable(entry.ours, entry.hasOurs) && entry.ours.units > 0) {
                ++measured;
                // The columns are the union of the sizes of all figures, so a figure may show a
                // dash where it was not measured.
                if (std::find(sizes.begin(), sizes.end(), size) == sizes.end()) {
                    sizes.push_back(size);
                }
            }
        }
        // Growth needs two points, and only our side counts towards them.
        if (measured >= 2) {
            figures.push_back(figure);
        }
    }
    if (figures.empty()) {
        return;
    }
    std::sort(sizes.begin(), sizes.end(), SizeBefore);
    out << "\nGrowth with the size of the station: per room (LevelLoad, LevelMemory) or per\n"
           "command (Commands), ours over bound; growth is ours at the largest size over\n"
           "ours at the smallest. Commands may grow at most logarithmically (limit\n"
           "log(largest)/log(smallest)); level load linearly (per room, at most 1.5 times\n"
           "the growth of the bare parse); the generator's whole peak (LevelgenMemory) not\n"
           "at all (limit 1.05).\n\n";
    out << std::left << std::setw(25) << "Figure" << std::setw(6) << "";
    for (const std::string& size : sizes) {
        out << std::right << std::setw(11) << size;
    }
    out << std::setw(8) << "Growth" << std::setw(7) << "Limit"
        << "  Verdict\n";
    for (const std::string& figure : figures) {
        const auto& bySize = entries.at(figure);
        for (bool ours : {true, false}) {
            out << std::left << std::setw(25) << (ours ? figure : "") << std::setw(6)
                << (ours ? "ours" : "bound");
            const Side* smallest = nullptr;
            const Side* largest = nullptr;
            std::string smallestSize;
            std::string largestSize;
            for (const std::string& size : sizes) {
                auto found = bySize.find(size);
                bool present = found != bySize.end() &&
                               (ours ? found->second.hasOurs : found->second.hasBound);
                const Side* side =
                    present ? (ours ? &found->second.ours : &found->second.bound) : nullptr;
                out << std::right << std::setw(11) << (side ? FormatPerUnit(*side) : "-");
                // The sizes are in ascending order, so the first usable side is the smallest and
                // the last one seen is the largest. A fixed bound has no units and is passed over.
                if (side != nullptr && Usable(*side, true) && side->units > 0) {
                    if (smallest == nullptr) {
                        smallest = side;
                        smallestSize = size;
                    }
                    largest = side;
                    largestSize = size;
                }
            }
            auto growthOf = [](const Side* low, const Side* high) {
                // With 2 us per room at 100 rooms and 3 us at 10000, the growth is 1.5.
                return (high->value / high->units) / (low->value / low->units);
            };
            // With no usable size, or just one, there is no growth to show, and the line ends
            // here.
            if (smallest == nullptr || smallest == largest) {
                out << "\n";
                continue;
            }
            double growth = growthOf(smallest, largest);
            out << std::setw(8) << FormatRatio(growth);
            if (!ours) {
                out << "\n";
                continue;
            }
            double limit = 0;
            if (figure.rfind("Commands", 0) == 0) {
                // From 100 to 10000 commands the limit is log(10000) / log(100) = 2. Matching the
                // start of the name takes in every figure that begins with "Commands".
                limit = std::log(std::stod(largestSize)) / std::log(std::stod(smallestSize));
            } else if (figure == "LevelLoad") {
                auto low = bySize.find(smallestSize);
                auto high = bySize.find(largestSize);
                // The limit follows the bound between the same two sizes that ours used: if the
                // bound grows by 1.2, ours may grow by 1.8. Without both bounds the limit stays 0
                // and no verdict is printed.
                if (low->second.hasBound && high->second.hasBound &&
                    Usable(low->second.bound, true) && Usable(high->second.bound, true)) {
                    limit = 1.5 * growthOf(&low->second.bound, &high->second.bound);
                }
            } else if (figure == "LevelgenMemory") {
                // Its units are 1, so growth compares whole peaks: from 8000 to 8320 KiB is 1.04,
                // which is met.
                limit = 1.05;
            }
            if (limit > 0) {
                out << std::setw(7) << FormatRatio(limit) << "  "
                    << (growth <= limit ? "met" : "MISSED");
            }
            out << "\n";
        }
    }
}

void TableReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // Counted before Add, which drops runs that are not figures; main uses this count for its
        // exit status.
        if (run.error_occurred) {
            ++errors;
        }
        table.Add(run);
    }
}
