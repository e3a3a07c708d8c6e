// Refused levels: the memory it takes to refuse a level that is mostly
// nothing, against fixed bounds (bench/Figures.h). Two files, written at run
// time:
//   BlankLevel: 100 MB of blank lines and then a level whose last end
//     tag closes the wrong element. What must be held is the text the XML
//     reader parses (100 MB); the bound is three times that.
//   SparseLevel: a sparse file of 2 GiB, nothing but NULs, refused for
//     its size before it is read; the bound is 16 MiB, about what the game
//     takes to start.
// Each in the game (started with --level on the file, in a fresh process
// through the peak launcher, to its refusal with exit status 1) and in
// `quill-level check` on the file (exit status 1), the median of three.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "bench/ChildProcess.h"
#include "bench/Figures.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMemoryRuns = 3;
constexpr std::size_t kBlankBytes = 100'000'000;
constexpr off_t kSparseBytes = off_t{2} << 30;

const std::string kGame = QUILL_GAME_PROGRAM;
const std::string kLevelTool = QUILL_LEVEL_PROGRAM;

// The folder of the two files, removed when the benchmarks end.
class RefusedLevels {
public:
    RefusedLevels() {
        char pattern[] = "/tmp/quill-refused-levels-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            throw std::runtime_error("cannot make a folder for the refused levels");
        }
        folder = pattern;
        std::ofstream blank(BlankLevel(), std::ios::binary);
        const std::string lines(1 << 20, '\n');
        for (std::size_t written = 0; written < kBlankBytes; written += lines.size()) {
            blank << lines;
        }
        blank << "<level>\n<rooms>\n</level>\n";
        std::ofstream(SparseLevel(), std::ios::binary).close();
        if (!blank || truncate(SparseLevel().c_str(), kSparseBytes) != 0) {
            throw std::runtime_error("cannot write the refused levels in " + folder.string());
        }
    }
    ~RefusedLevels() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    RefusedLevels(const RefusedLevels&) = delete;
    RefusedLevels& operator=(const RefusedLevels&) = delete;

    fs::path BlankLevel() const { return folder / "blank.xml"; }
    fs::path SparseLevel() const { return folder / "sparse.xml"; }

    fs::path folder;
};

const RefusedLevels& Levels() {
    static const RefusedLevels levels;
    return levels;
}

// The peak of one refusal of the level; the exit status must be 1, which the
// game and the check give a level they refuse.
long OnePeak(bool game, const fs::path& level) {
    const std::string folder = level.parent_path().string();
    ChildRun run = game ? RunChildForPeak(kGame, folder, {"--level", level.string()})
                        : RunChildForPeak(kLevelTool, folder, {"check", level.string()});
    if (run.exitStatus != 1 || run.peakKiB <= 0) {
        throw std::runtime_error(level.string() + " was not refused with exit status 1");
    }
    return run.peakKiB;
}

}  // namespace

void RegisterRefusedLevelFigures() {
    for (bool sparse : {false, true}) {
        // Three times the 100 MB the XML reader must hold; a sparse file is
        // refused for its size before it is read.
        Goal goal{
            .ratio = 1.0,
            .fixedBoundKiB = sparse ? 16.0 * 1024 : 3 * static_cast<double>(kBlankBytes) / 1024};
        for (bool game : {true, false}) {
            Figure figure{.name = sparse ? "SparseLevel" : "BlankLevel",
                          .size = game ? "game" : "check",
                          .goal = goal,
                          .rounds = kMemoryRuns};
            RegisterPeakFigure(figure, [sparse, game](benchmark::State&) {
                return OnePeak(game, sparse ? Levels().SparseLevel() : Levels().BlankLevel());
            });
        }
    }
}
