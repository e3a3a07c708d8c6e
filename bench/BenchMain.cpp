// quill_bench: every benchmark of the game, then the table of our figures
// against the bounds of the design. Google Benchmark's flags apply, e.g.
// --benchmark_filter=Commands or --benchmark_min_time=0 for one quick pass.
// Exits with 1 when a benchmark could not measure.
#include <benchmark/benchmark.h>

#include <iostream>

#include "bench/BenchFigures.h"
#include "bench/BenchTable.h"

int main(int argc, char** argv) {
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
