// Memory that stays bounded whatever the size of the input, each the peak of
// a fresh process against a fixed bound (bench/Figures.h):
//   InputMemory     the game reading a line of 128 MiB without a line end
//                   (a sparse file of zeros, as from /dev/zero) on its
//                   standard input: it keeps the first MiB;
//   HistoryMemory   a history file of 256 MiB, read as a game at a terminal
//                   reads it and one command added (quill-probe history): it
//                   reads the last MiB;
//   LevelgenMemory  quill-levelgen writing stations of 100,000 and 3,000,000
//                   rooms to /dev/null: it writes as it goes, and its peak
//                   does not grow with the rooms (the growth table compares
//                   the two).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "bench/ChildProcess.h"
#include "bench/Figures.h"
#include "bench/LevelProbe.h"

namespace {

constexpr int kMemoryRuns = 3;
constexpr std::size_t kMiB = std::size_t{1} << 20;

// A folder of its own under the temporary folder, removed at the end.
struct ScratchFolder {
    std::filesystem::path path;
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quill-bench-memory.XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary folder");
        }
        path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
};

// A file of that many bytes that reads as zeros and takes no room on disk.
void MakeSparseFile(const std::filesystem::path& file, std::size_t bytes) {
    int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    bool made = descriptor >= 0 && ftruncate(descriptor, static_cast<off_t>(bytes)) == 0;
    if (descriptor >= 0) {
        close(descriptor);
    }
    if (!made) {
        throw std::runtime_error("cannot make " + file.string());
    }
}

// 255 MiB of nothing, then a MiB of commands: what a history of a billion
// bytes looks like to a reader that reads it all, at a quarter of the size.
void MakeLargeHistory(const std::filesystem::path& file) {
    MakeSparseFile(file, 255 * kMiB);
    std::ofstream out(file, std::ios::binary | std::ios::app);
    std::string line = "Examine Quantum Core Console\n";
    for (std::size_t written = 0; written < kMiB; written += line.size()) {
        out << line;
    }
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

long GamePeakOnEndlessLine() {
    ScratchFolder folder;
    std::filesystem::path input = folder.path / "zeros";
    MakeSparseFile(input, 128 * kMiB);
    ChildRun run = RunChildForPeak(
        QUILL_GAME_PROGRAM, folder.path.string(),
        {"--level", std::string(QUILL_SOURCE_DIR) + "/Resources/gameLevel.xml"}, input.string());
    if (run.exitStatus != 0 || run.peakKiB <= 0) {
        throw std::runtime_error("the game did not read the line and end well");
    }
    return run.peakKiB;
}

long HistoryPeak() {
    ScratchFolder folder;
    std::filesystem::path history = folder.path / "history";
    MakeLargeHistory(history);
    return ProbePeakKiB("history", history);
}

template <int rooms>
long LevelgenPeak() {
    ChildRun run =
        RunChildForPeak(QUILL_LEVELGEN_PROGRAM, std::filesystem::temp_directory_path().string(),
                        {std::to_string(rooms)});
    if (run.exitStatus != 0 || run.peakKiB <= 0) {
        throw std::runtime_error("quill-levelgen did not write the station");
    }
    return run.peakKiB;
}

}  // namespace

void RegisterBoundedMemoryFigures() {
    // What each must hold is a line of 1 MiB, the history's last MiB or a
    // piece of 64 KiB of text, beside the program itself.
    const struct {
        const char* name;
        const char* size;
        double boundKiB;
        Growth growth;
        long (*onePeak)();
    } kFigures[] = {
        {"InputMemory", "128MiB", 32.0 * 1024, Growth::None, GamePeakOnEndlessLine},
        {"HistoryMemory", "256MiB", 32.0 * 1024, Growth::None, HistoryPeak},
        {"LevelgenMemory", "100000", 16.0 * 1024, Growth::Flat, LevelgenPeak<100'000>},
        {"LevelgenMemory", "3000000", 16.0 * 1024, Growth::Flat, LevelgenPeak<3'000'000>},
    };
    for (const auto& each : kFigures) {
        Figure figure{.name = each.name,
                      .size = each.size,
                      .goal = {.ratio = 1.0, .fixedBoundKiB = each.boundKiB, .growth = each.growth},
                      .rounds = kMemoryRuns};
        RegisterPeakFigure(figure,
                           [onePeak = each.onePeak](benchmark::State&) { return onePeak(); });
    }
}
