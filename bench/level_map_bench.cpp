// The map figure: quill-level map writing the Graphviz graph of a generated
// station (bench/map_time.cpp) against the game's own start-up on the same
// file (bench/load_time.cpp), each in a fresh process, in processor time.
// The map reads, checks and loads the level as start-up does, then lays the
// rooms out and writes them; the goal keeps all that near-linear.
#include <exception>
#include <string>

#include "bench/GeneratedLevels.h"
#include "bench/LevelProbe.h"
#include "bench/LoadTime.h"
#include "bench/PairedFigure.h"

#ifndef QUILL_MAP_TIME_BIN
#error "QUILL_MAP_TIME_BIN must name the quill-map-time program"
#endif

namespace {

constexpr int kSizes[] = {100, 100'000};

int MapRounds(int rooms) {
    return rooms <= 1'000 ? 21 : 5;
}

// One run of a side in a fresh process; negative when it failed.
template <typename Run>
double Seconds(Run run) {
    try {
        return run();
    } catch (const std::exception&) {
        return -1;
    }
}

PairedRuns MapRuns(int rooms) {
    PairedRuns runs;
    runs.prepare = [rooms] {
        try {
            GeneratedLevelFile(rooms);
            return std::string();
        } catch (const std::exception& error) {
            return std::string(error.what());
        }
    };
    runs.ours = [rooms] {
        return Seconds([&] {
            return RunLevelProbe(QUILL_MAP_TIME_BIN, "ours", GeneratedLevelFile(rooms)) * 1e-9;
        });
    };
    runs.bound = [rooms] {
        return Seconds([&] { return LoadSeconds("ours", GeneratedLevelFile(rooms)); });
    };
    return runs;
}

const bool registered = [] {
    for (int rooms : kSizes) {
        RegisterPairedFigure("LevelMap", std::to_string(rooms), MapRounds(rooms),
                             [rooms] { return MapRuns(rooms); });
    }
    return true;
}();

}  // namespace
