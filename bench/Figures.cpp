/*
 * Registers figures with Google Benchmark so that each repetition is one round of a single
 * iteration. Register stores the figure under "name/size" and gives its rounds a shared Rounds
 * object, which carries the round number and the first error from one repetition to the next.
 * Probe figures are paired figures whose two sides run ProbeSeconds, while peak figures report KiB
 * through PeakRound. Failures are gathered in one list, which main reads after the run.
 */
#include "bench/Figures.h"

#include <time.h>

#include <exception>
#include <map>
#include <memory>

#include "bench/LevelProbe.h"

namespace {

// Read when a figure is registered, so SetRoundsForAll must be called before that; at 0 or below
// each figure keeps its own number of rounds.
int roundsForAll = 0;

std::map<std::string, Figure>& Registry() {
    static std::map<std::string, Figure> figures;
    return figures;
}

std::vector<std::string>& Failures() {
    static std::vector<std::string> failures;
    return failures;
}

// A figure's rounds so far. A failure is kept: every round after it fails too.
struct Rounds {
    std::string name;
    std::string error;
    int next = 0;

    void Fail(benchmark::State& state, const std::string& why) {
        // Only the first failure enters the list, so a figure appears there once however many
        // rounds follow.
        if (error.empty()) {
            error = why;
            Failures().push_back(name + ": " + why);
        }
        state.SkipWithError(error.c_str());
    }
};

// Registers the figure's benchmark: each repetition is one round.
benchmark::internal::Benchmark* Register(
    const Figure& figure, const std::function<void(benchmark::State&, Rounds&)>& round) {
    const std::string name = figure.name + "/" + figure.size;
    Registry()[name] = figure;
    auto rounds = std::make_shared<Rounds>();
    rounds->name = name;
    // The closure copies round and shares ownership of rounds, because both must live until the
    // benchmarks run, long after this function has returned.
    return benchmark::RegisterBenchmark(name.c_str(),
                                        [=](benchmark::State& state) { round(state, *rounds); })
        ->Iterations(1)
        ->Repetitions(roundsForAll > 0 ? roundsForAll : figure.rounds)
        ->DisplayAggregatesOnly()
        ->Unit(benchmark::kMillisecond);
}

// The figure's per-unit counter: ours over its units, which the library
// computes from the round's time.
void CountPerUnit(benchmark::State& state, const Figure& figure) {
    if (figure.units > 0) {
        // The rate would be units per second, and kInvert turns it into seconds per unit: 0.5 s
        // for 1000 units gives 0.0005.
        state.counters[std::string("per_") + figure.unit] =
            benchmark::Counter(figure.units, benchmark::Counter::kIsIterationInvariantRate |
                                                 benchmark::Counter::kInvert);
    }
}

void PairedRound(benchmark::State& state, Rounds& rounds, const Figure& figure, PairedRuns& runs) {
    // Even rounds run ours first and odd rounds the bound, so that neither side always has the
    // advantage of its place. Separate variables fix the order of the two calls.
    bool oursFirst = rounds.next++ % 2 == 0;
    double first = oursFirst ? runs.ours() : runs.bound();
    double second = oursFirst ? runs.bound() : runs.ours();
    double ours = oursFirst ? first : second;
    double bound = oursFirst ? second : first;
    if (ours < 0 || bound < 0) {
        rounds.Fail(state, ours < 0 ? "ours failed" : "the bound failed");
        return;
    }
    // Both runs are already over; this single iteration only hands our time to the library as the
    // manual time.
    for (auto _ : state) {
        state.SetIterationTime(ours);
    }
    state.counters["ours_s"] = ours;
    state.counters["bound_s"] = bound;
    CountPerUnit(state, figure);
}

// One round of a peak figure: ours, then the bound when there is one.
void PeakRound(benchmark::State& state, Rounds& rounds, const Figure& figure, const PeakRun& ours,
               const PeakRun& bound) {
    long oursKiB = 0;
    long boundKiB = 0;
    std::string why;
    for (auto _ : state) {
        try {
            oursKiB = ours(state);
            boundKiB = bound ? bound(state) : 0;
        } catch (const std::exception& error) {
            // The error is kept until the loop has ended, and the round is failed after it. If
            // ours throws, the bound is not run.
            why = error.what();
        }
    }
    if (!why.empty()) {
        rounds.Fail(state, why);
        return;
    }
    state.counters["ours_KiB"] = static_cast<double>(oursKiB);
    if (bound) {
        state.counters["bound_KiB"] = static_cast<double>(boundKiB);
    }
    if (figure.units > 0) {
        state.counters[std::string("KiB_per_") + figure.unit] =
            static_cast<double>(oursKiB) / figure.units;
    }
}

// One run of a probe in a fresh process; negative when it failed.
double ProbeSecondsOrFailure(const std::string& work, const std::filesystem::path& level) {
    try {
        return ProbeSeconds(work, level);
    } catch (const std::exception&) {
        // PairedRound takes a negative time as a failure, so the exception ends here and its
        // message is not passed on.
        return -1;
    }
}

}  // namespace

void RegisterPairedFigure(const Figure& figure, std::function<PairedRuns()> makeRuns) {
    auto runs = std::make_shared<PairedRuns>();
    Register(figure, [=](benchmark::State& state, Rounds& rounds) {
        // The runs are made in the first round, not at registration, so a figure that is filtered
        // out prepares nothing. A failed prepare leaves next at 0, and the check of error keeps it
        // from being tried again.
        if (rounds.next == 0 && rounds.error.empty()) {
            *runs = makeRuns();
            if (std::string problem = runs->prepare(); !problem.empty()) {
                rounds.Fail(state, problem);
            }
        }
        if (!rounds.error.empty()) {
            rounds.Fail(state, rounds.error);
            return;
        }
        PairedRound(state, rounds, figure, *runs);
    })->UseManualTime();
}

void RegisterProbeFigure(const Figure& figure, const std::string& oursWork,
                         const std::string& boundWork, LevelMaker level) {
    RegisterProbeFigure(figure, oursWork, level, boundWork, level);
}

void RegisterProbeFigure(const Figure& figure, const std::string& oursWork, LevelMaker oursLevel,
                         const std::string& boundWork, LevelMaker boundLevel) {
    RegisterPairedFigure(figure, [=] {
        PairedRuns runs;
        runs.prepare = [=] {
            try {
                // Calling both makers here reports a level that cannot be made before any round is
                // measured. The rounds call them again for the path.
                oursLevel();
                boundLevel();
                return std::string();
            } catch (const std::exception& error) {
                return std::string(error.what());
            }
        };
        runs.ours = [=] { return ProbeSecondsOrFailure(oursWork, oursLevel()); };
        runs.bound = [=] { return ProbeSecondsOrFailure(boundWork, boundLevel()); };
        return runs;
    });
}

void RegisterProbeLevelsFigure(const Figure& figure, const std::string& work, LevelMaker oursLevel,
                               LevelMaker boundLevel) {
    RegisterProbeFigure(figure, work, oursLevel, work, boundLevel);
}

void RegisterPeakFigure(const Figure& figure, PeakRun ours, PeakRun bound) {
    Register(figure, [=](benchmark::State& state, Rounds& rounds) {
        if (!rounds.error.empty()) {
            rounds.Fail(state, rounds.error);
            return;
        }
        PeakRound(state, rounds, figure, ours, bound);
    })->UseRealTime();
}

const Figure* FindFigure(const std::string& benchmarkName) {
    // The name must be exactly "name/size". The pointer stays valid as more figures are added,
    // since a map does not move its elements.
    auto found = Registry().find(benchmarkName);
    return found == Registry().end() ? nullptr : &found->second;
}

void SetRoundsForAll(int rounds) {
    roundsForAll = rounds;
}

const std::vector<std::string>& FailedFigures() {
    return Failures();
}

double ProcessSeconds() {
    timespec now{};
    // This clock counts the processor time of all threads of the process, so the difference of two
    // calls is the work done between them, without time spent waiting.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}
