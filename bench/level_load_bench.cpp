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
#include "bench/PairedFigure.h"
#include "bench/PeakMemory.h"

namespace {

constexpr int kSizes[] = {100, 1'000, 10'000, 100'000};
constexpr int kMemoryRuns = 3;

// Fewer rounds where one load takes seconds.
int LoadRounds(int rooms) {
    return rooms <= 1'000 ? 21 : rooms <= 10'000 ? 9 : 5;
}

// One load of a side in a fresh process; negative when it failed.
double OneLoad(const char* mode, const std::filesystem::path& level) {
    try {
        return LoadSeconds(mode, level);
    } catch (const std::exception&) {
        return -1;
    }
}

PairedRuns LoadRuns(int rooms) {
    PairedRuns runs;
    runs.prepare = [rooms] {
        try {
            GeneratedLevelFile(rooms);
            return std::string();
        } catch (const std::exception& error) {
            return std::string(error.what());
        }
    };
    runs.ours = [rooms] { return OneLoad("ours", GeneratedLevelFile(rooms)); };
    runs.bound = [rooms] { return OneLoad("bound", GeneratedLevelFile(rooms)); };
    return runs;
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

// Ours and the bound of each size in alternation, round after round, so that
// both meet the same load of a shared machine; each side reports its median.
const bool registered = [] {
    for (int rooms : kSizes) {
        RegisterPairedFigure("LevelLoad", std::to_string(rooms), LoadRounds(rooms),
                             [rooms] { return LoadRuns(rooms); });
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
