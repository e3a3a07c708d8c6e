// Figure 1, level load: what start-up does with the level file (read it,
// check it, fill the World) against tinyxml2 parsing the same file and
// nothing else, on generated stations of 100 to 100,000 rooms.
#include <benchmark/benchmark.h>
#include <tinyxml2.h>

#include <string>

#include "bench/GeneratedLevels.h"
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

}  // namespace
