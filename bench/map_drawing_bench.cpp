// MapDrawing: a station's map drawn as the docs say, `quill-level map FILE`
// and then Graphviz's `neato -n -Tsvg` on its output, on the generated
// station of 30,000 rooms against the same on the station of 3,000 rooms.
// Both in processor time (the two programs', through the shell that runs
// them), in alternation. Ten times the rooms may take at most 12 times as
// long: the drawing grows with the rooms, not with their square.
#include <exception>
#include <string>

#include "bench/ChildProcess.h"
#include "bench/Figures.h"
#include "bench/GeneratedLevels.h"

namespace {

constexpr int kSmallStation = 3'000;
constexpr int kLargeStation = 30'000;

// The graph goes to a file beside the level, then neato draws it to nothing.
// Negative when either program failed.
double DrawingSeconds(int rooms) {
    const std::filesystem::path& level = GeneratedLevelFile(rooms);
    std::filesystem::path graph = level.parent_path() / ("map-" + std::to_string(rooms) + ".dot");
    ChildRun run = RunChild(
        {"/bin/sh", "-c", "\"$0\" map \"$1\" >\"$2\" && neato -n -Tsvg -o /dev/null \"$2\"",
         QUILL_LEVEL_PROGRAM, level.string(), graph.string()},
        "");
    return run.exitStatus == 0 ? run.cpuSeconds : -1;
}

std::string Prepare() {
    if (RunChild({"/bin/sh", "-c", "neato -V 2>/dev/null"}, "").exitStatus != 0) {
        return "Graphviz's neato is not installed (tools/install-deps.sh bench)";
    }
    try {
        GeneratedLevelFile(kSmallStation);
        GeneratedLevelFile(kLargeStation);
        return std::string();
    } catch (const std::exception& error) {
        return std::string(error.what());
    }
}

}  // namespace

void RegisterMapDrawingFigures() {
    Figure figure{.name = "MapDrawing",
                  .size = std::to_string(kLargeStation),
                  .goal = {.ratio = 12.0},
                  .rounds = 5};
    RegisterPairedFigure(figure, [] {
        return PairedRuns{.prepare = Prepare,
                          .ours = [] { return DrawingSeconds(kLargeStation); },
                          .bound = [] { return DrawingSeconds(kSmallStation); }};
    });
}
