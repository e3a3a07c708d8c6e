// Figure 1, level load: what start-up does with the level file (read it,
// check it, fill the World) against tinyxml2 parsing the same file and
// nothing else, on generated stations of 100 to 100,000 rooms; and the peak
// memory of each.
//
// Each load runs in a fresh process (bench/LoadTime.h), as the game loads its
// level once at start-up, and the time is that process's processor time for
// the load alone. Loads repeated in this process were at the mercy of what
// ran before: the allocator keeps or returns freed memory and fragments it
// by the history of the process, and that moved the bare parse of 100 rooms
// by a factor of five.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "bench/GeneratedLevels.h"
#include "bench/LoadTime.h"
#include "bench/PeakMemory.h"

namespace {

constexpr int kSizes[] = {100, 1'000, 10'000, 100'000};
constexpr int kMemoryRuns = 3;

void LevelLoad(benchmark::State& state, const char* mode, int rooms) {
    const std::filesystem::path& level = GeneratedLevelFile(rooms);
    double seconds = 0;
    for (auto _ : state) {
        try {
            double run = LoadSeconds(mode, level);
            state.SetIterationTime(run);
            seconds += run;
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            return;
        }
    }
    // The same at every size when loading grows linearly.
    state.counters["us_per_room"] =
        benchmark::Counter(seconds * 1e6 / rooms, benchmark::Counter::kAvgIterations);
}

// The median peak of a few fresh processes, as the counter PeakKiB; the one
// measured iteration runs them all.
void LevelMemory(benchmark::State& state, const char* mode, int rooms) {
    const std::filesystem::path& level = GeneratedLevelFile(rooms);
    std::vector<long> peaks;
    for (auto _ : state) {
        try {
            for (int run = 0; run < kMemoryRuns; ++run) {
                peaks.push_back(PeakMemoryKiB(mode, level));
            }
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            return;
        }
    }
    std::sort(peaks.begin(), peaks.end());
    state.counters["PeakKiB"] = static_cast<double>(peaks[peaks.size() / 2]);
}

// Ours and the bound of each size one right after the other, so that both
// meet the same load of a shared machine.
const bool registered = [] {
    for (int rooms : kSizes) {
        for (const char* mode : {"ours", "bound"}) {
            std::string name = std::string(mode) + "/" + std::to_string(rooms);
            benchmark::RegisterBenchmark(("LevelLoad/" + name).c_str(), LevelLoad, mode, rooms)
                ->UseManualTime()
                ->MinTime(0.2)
                ->Repetitions(3)
                ->ReportAggregatesOnly(true)
                ->Unit(benchmark::kMillisecond);
        }
    }
    for (int rooms : kSizes) {
        for (const char* mode : {"ours", "bound"}) {
            std::string name = std::string(mode) + "/" + std::to_string(rooms);
            benchmark::RegisterBenchmark(("LevelMemory/" + name).c_str(), LevelMemory, mode, rooms)
                ->Iterations(1)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}();

}  // namespace
