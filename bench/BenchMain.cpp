// quill_bench: every benchmark of the game, then the table of our figures
// against the bounds of the design. Google Benchmark's flags apply, e.g.
// --benchmark_filter=Commands or --benchmark_min_time=0 for one quick pass;
// and its own --quill_rounds=N, the rounds of every figure measured in
// alternation (bench/Figures.h), e.g. 1 for a quick pass.
// Exits with 1 when a benchmark could not measure.
#include <benchmark/benchmark.h>

#include <iostream>
#include <string>

#include "bench/BenchTable.h"
#include "bench/Figures.h"

namespace {

// Takes quill_bench's own flag, --quill_rounds=N, out of the arguments.
void TakeOwnFlags(int& argc, char** argv) {
    const std::string roundsFlag = "--quill_rounds=";
    int kept = 1;
    for (int index = 1; index < argc; ++index) {
        std::string argument = argv[index];
        if (argument.rfind(roundsFlag, 0) == 0) {
            SetPairedRounds(std::stoi(argument.substr(roundsFlag.size())));
        } else {
            argv[kept++] = argv[index];
        }
    }
    argc = kept;
}

}  // namespace

int main(int argc, char** argv) {
    TakeOwnFlags(argc, argv);
    RegisterCommandBenchmarks();
    RegisterStartupBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.table.Print(std::cout);
    benchmark::Shutdown();
    // A benchmark that could not measure (a refused level, a minimal program
    // that no longer prints what the game prints) fails the run.
    return reporter.errors == 0 ? 0 : 1;
}
