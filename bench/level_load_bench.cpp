// Figure 1, level load: what start-up does with the level file (read it,
// check it, fill the World) against tinyxml2 parsing the same file and
// nothing else, on generated stations of 100 to 100,000 rooms; and the peak
// memory of each, in a fresh process per measurement (bench/PeakMemory.h).
#include <benchmark/benchmark.h>
#include <tinyxml2.h>

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "bench/GeneratedLevels.h"
#include "bench/PeakMemory.h"
#include "game/FileSystem.h"
#include "world/Player.h"
#include "world/World.h"

namespace {

void ReportSize(benchmark::State& state, const std::filesystem::path& level) {
    auto rooms = static_cast<double>(state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(level)));
    // Time per room: the same at every size when loading grows linearly.
    state.counters["per_room"] = benchmark::Counter(
        rooms, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void LevelLoadOurs(benchmark::State& state) {
    const std::filesystem::path& level = GeneratedLevelFile(static_cast<int>(state.range(0)));
    const std::string path = level.string();
    World::GetInstance();
    for (auto _ : state) {
        FileSystem::GetInstance().LoadLevel(path);
        // The game never lets go of its World; the next load needs a new one.
        state.PauseTiming();
        benchmark::DoNotOptimize(World::GetInstance().rooms.size());
        Player::DestroyInstance();
        World::DestroyInstance();
        World::GetInstance();
        state.ResumeTiming();
    }
    Player::DestroyInstance();
    World::DestroyInstance();
    ReportSize(state, level);
}

void LevelLoadBound(benchmark::State& state) {
    const std::filesystem::path& level = GeneratedLevelFile(static_cast<int>(state.range(0)));
    const std::string path = level.string();
    for (auto _ : state) {
        tinyxml2::XMLDocument document;
        benchmark::DoNotOptimize(document.LoadFile(path.c_str()));
    }
    ReportSize(state, level);
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(100)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(LevelLoadOurs)->Name("LevelLoad/ours")->Apply(Sizes);
BENCHMARK(LevelLoadBound)->Name("LevelLoad/bound")->Apply(Sizes);

constexpr int kMemoryRuns = 3;

// The median peak of a few fresh processes, as the counter PeakKiB; the one
// measured iteration runs them all.
void LevelMemory(benchmark::State& state, const char* mode) {
    const std::filesystem::path& level = GeneratedLevelFile(static_cast<int>(state.range(0)));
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

void MemorySizes(benchmark::internal::Benchmark* benchmark) {
    Sizes(benchmark);
    benchmark->Iterations(1)->UseRealTime();
}

BENCHMARK_CAPTURE(LevelMemory, ours, "ours")->Name("LevelMemory/ours")->Apply(MemorySizes);
BENCHMARK_CAPTURE(LevelMemory, bound, "bound")->Name("LevelMemory/bound")->Apply(MemorySizes);

}  // namespace
