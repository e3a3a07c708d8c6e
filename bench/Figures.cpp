#include "bench/Figures.h"

#include <time.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "bench/LevelProbe.h"

namespace {

int roundsForAll = 0;

double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    std::size_t middle = times.size() / 2;
    return times.size() % 2 == 1 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
}

struct Measurement {
    bool done = false;
    std::string error;
    double ours = 0;
    double bound = 0;
    double units = 0;
    int rounds = 0;
};

void Measure(Measurement& measurement, int rounds, const std::function<PairedRuns()>& makeRuns) {
    measurement.done = true;
    PairedRuns runs = makeRuns();
    measurement.error = runs.prepare();
    if (!measurement.error.empty()) {
        return;
    }
    std::vector<double> ours;
    std::vector<double> bound;
    for (int round = 0; round < rounds; ++round) {
        // Alternate which side goes first, so neither always follows the other.
        bool oursFirst = round % 2 == 0;
        double first = oursFirst ? runs.ours() : runs.bound();
        double second = oursFirst ? runs.bound() : runs.ours();
        double oursTime = oursFirst ? first : second;
        double boundTime = oursFirst ? second : first;
        if (oursTime < 0 || boundTime < 0) {
            measurement.error = oursTime < 0 ? "ours failed" : "the bound failed";
            return;
        }
        ours.push_back(oursTime);
        bound.push_back(boundTime);
    }
    measurement.ours = Median(ours);
    measurement.bound = Median(bound);
    measurement.units = runs.units;
    measurement.rounds = rounds;
}

// One run of a probe in a fresh process; negative when it failed.
double ProbeSecondsOrFailure(const std::string& work, const std::filesystem::path& level) {
    try {
        return ProbeSeconds(work, level);
    } catch (const std::exception&) {
        return -1;
    }
}

}  // namespace

void RegisterPairedFigure(const std::string& figure, const std::string& size, int rounds,
                          std::function<PairedRuns()> makeRuns) {
    auto measurement = std::make_shared<Measurement>();
    for (bool ours : {true, false}) {
        std::string name = figure + (ours ? "/ours/" : "/bound/") + size;
        benchmark::RegisterBenchmark(
            name.c_str(),
            [=](benchmark::State& state) {
                if (!measurement->done) {
                    Measure(*measurement, roundsForAll > 0 ? roundsForAll : rounds, makeRuns);
                }
                if (!measurement->error.empty()) {
                    state.SkipWithError(measurement->error.c_str());
                    return;
                }
                for (auto _ : state) {
                    state.SetIterationTime(ours ? measurement->ours : measurement->bound);
                }
                state.counters["rounds"] = measurement->rounds;
                if (measurement->units > 0) {
                    state.counters["commands"] = measurement->units;
                }
            })
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
}

void RegisterProbeFigure(const std::string& figure, const std::string& size, int rounds,
                         const std::string& oursWork, const std::string& boundWork,
                         LevelMaker level) {
    RegisterPairedFigure(figure, size, rounds, [=] {
        PairedRuns runs;
        runs.prepare = [level] {
            try {
                level();
                return std::string();
            } catch (const std::exception& error) {
                return std::string(error.what());
            }
        };
        runs.ours = [=] { return ProbeSecondsOrFailure(oursWork, level()); };
        runs.bound = [=] { return ProbeSecondsOrFailure(boundWork, level()); };
        return runs;
    });
}

void SetPairedRounds(int rounds) {
    roundsForAll = rounds;
}

double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

bool MeasureMedianPeak(benchmark::State& state, int runs, const std::function<long()>& onePeak) {
    std::vector<long> peaks;
    for (auto _ : state) {
        try {
            for (int run = 0; run < runs; ++run) {
                peaks.push_back(onePeak());
            }
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            return false;
        }
    }
    std::sort(peaks.begin(), peaks.end());
    state.counters["PeakKiB"] = static_cast<double>(peaks[peaks.size() / 2]);
    return true;
}
