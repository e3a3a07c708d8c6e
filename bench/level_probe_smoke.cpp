// A smoke run of quill-probe on a small generated station: a child process
// per measurement, each answering with a plausible number, and none for a
// level that is missing or a work the probe does not know.
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>

#include "bench/GeneratedLevels.h"
#include "bench/LevelProbe.h"

namespace {

// False when the probe gave a peak it could not have had.
bool PlausiblePeaks(const std::filesystem::path& level) {
    // The child's peak is its own, however much this process holds.
    constexpr std::size_t kHeld = 256 << 20;
    auto held = std::make_unique<char[]>(kHeld);
    std::memset(held.get(), 1, kHeld);
    long load = ProbePeakKiB("load", level);
    long parse = ProbePeakKiB("parse", level);
    std::printf("1,000 rooms: load %ld KiB, parse %ld KiB (this process holds %zu KiB)\n", load,
                parse, kHeld >> 10);
    // Loading parses the whole file first, so it needs at least what the
    // parse needs; neither comes near what this process holds.
    return parse > 0 && load >= parse && load < static_cast<long>(kHeld >> 10);
}

bool PlausibleTimes(const std::filesystem::path& level) {
    for (const char* work : {"load", "parse", "map", "check", "walkthrough", "verdict"}) {
        double seconds = ProbeSeconds(work, level);
        std::printf("1,000 rooms: %s %.2f ms\n", work, seconds * 1e3);
        if (seconds <= 0 || seconds > 10) {
            return false;
        }
    }
    return true;
}

bool RefusesWhatItCannotMeasure(const std::filesystem::path& level) {
    const std::filesystem::path missing = level.parent_path() / "no-such-level.xml";
    const struct {
        const char* work;
        std::filesystem::path level;
    } kCases[] = {{"load", missing},
                  {"parse", missing},
                  {"check", missing},
                  {"verdict", missing},
                  {"jump", level}};
    for (const auto& [work, file] : kCases) {
        try {
            ProbeSeconds(work, file);
            std::fprintf(stderr, "%s on %s gave a number\n", work, file.c_str());
            return false;
        } catch (const std::exception&) {
        }
    }
    return true;
}

}  // namespace

int main() {
    try {
        const std::filesystem::path& level = GeneratedLevelFile(1000);
        if (!PlausiblePeaks(level)) {
            std::fprintf(stderr, "implausible peaks\n");
            return 1;
        }
        if (!PlausibleTimes(level)) {
            std::fprintf(stderr, "implausible times\n");
            return 1;
        }
        return RefusesWhatItCannotMeasure(level) ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
