// How long checking the shipped station takes: the game's start-up check, and
// quill-level check with its warnings and its walkthrough. Each should stay
// far below a second.
#include <benchmark/benchmark.h>
#include <tinyxml2.h>

#include <sstream>

#include "tools/quill-level/QuillLevel.h"
#include "world/LevelCheck.h"

namespace {

const std::string kShippedLevel = std::string(QUILL_SOURCE_DIR) + "/Resources/gameLevel.xml";

void StartUpCheck(benchmark::State& state) {
    for (auto _ : state) {
        tinyxml2::XMLDocument document;
        std::optional<LevelProblem> unreadable = ReadLevelFile(kShippedLevel, document);
        std::vector<LevelProblem> problems = CheckLevel(document);
        benchmark::DoNotOptimize(unreadable);
        benchmark::DoNotOptimize(problems);
    }
}
BENCHMARK(StartUpCheck)->Unit(benchmark::kMicrosecond);

void QuillLevelCheck(benchmark::State& state) {
    for (auto _ : state) {
        std::ostringstream out;
        benchmark::DoNotOptimize(RunCheck(kShippedLevel, out));
    }
}
BENCHMARK(QuillLevelCheck)->Unit(benchmark::kMicrosecond);

void QuillLevelWalkthrough(benchmark::State& state) {
    for (auto _ : state) {
        std::ostringstream out;
        benchmark::DoNotOptimize(RunWalkthrough(kShippedLevel, out, out, nullptr));
    }
}
BENCHMARK(QuillLevelWalkthrough)->Unit(benchmark::kMillisecond);

}  // namespace
