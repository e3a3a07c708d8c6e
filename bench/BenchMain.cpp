// quill_bench: every benchmark of the game, then the table of our figures
// against the bounds of the design (bench/RatioTable.h). Google Benchmark's
// flags apply, e.g. --benchmark_filter=Commands, or --benchmark_out=FILE for
// every round in JSON; and its own --quill_rounds=N, the rounds of every
// figure (bench/Figures.h), e.g. 1 for a quick pass.
// Exits with 1 when a benchmark could not measure.
#include <benchmark/benchmark.h>

#include <iostream>
#include <string>

#include "bench/Figures.h"
#include "bench/RatioTable.h"

namespace {

// The figures in the order of the table. A new file of figures adds its
// Register function here.
void (*const kRegisterFigures[])() = {
    RegisterLevelLoadFigures,     RegisterCommandFigures,      RegisterStartupFigures,
    RegisterRobotMemoryFigures,   RegisterRefusedLevelFigures, RegisterLevelToolFigures,
    RegisterBoundedMemoryFigures, RegisterMapDrawingFigures,   RegisterStoryFigures,
};

// Takes quill_bench's own flag, --quill_rounds=N, out of the arguments.
void TakeOwnFlags(int& argc, char** argv) {
    const std::string roundsFlag = "--quill_rounds=";
    int kept = 1;
    for (int index = 1; index < argc; ++index) {
        std::string argument = argv[index];
        if (argument.rfind(roundsFlag, 0) == 0) {
            SetRoundsForAll(std::stoi(argument.substr(roundsFlag.size())));
        } else {
            argv[kept++] = argv[index];
        }
    }
    argc = kept;
}

}  // namespace

int main(int argc, char** argv) {
    TakeOwnFlags(argc, argv);
    for (auto registerFigures : kRegisterFigures) {
        registerFigures();
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // A benchmark that could not measure (a refused level, a minimal program
    // that no longer prints what the game prints) fails the run.
    for (const std::string& failure : FailedFigures()) {
        std::cerr << "failed: " << failure << "\n";
    }
    return reporter.errors == 0 && FailedFigures().empty() ? 0 : 1;
}
