// A smoke run of the level probes: a child process per mode and measure on a
// small generated station, each answering with a plausible number.
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>

#include "bench/GeneratedLevels.h"
#include "bench/LoadTime.h"
#include "bench/PeakMemory.h"

int main() {
    try {
        const std::filesystem::path& level = GeneratedLevelFile(1000);
        // The child's peak is its own, however much this process holds.
        constexpr std::size_t kHeld = 256 << 20;
        auto held = std::make_unique<char[]>(kHeld);
        std::memset(held.get(), 1, kHeld);
        long ours = PeakMemoryKiB("ours", level);
        long bound = PeakMemoryKiB("bound", level);
        std::printf("1,000 rooms: ours %ld KiB, bound %ld KiB (this process holds %zu KiB)\n", ours,
                    bound, kHeld >> 10);
        // Loading parses the whole file first, so it needs at least what the
        // parse needs; neither comes near what this process holds.
        if (bound <= 0 || ours < bound || ours >= static_cast<long>(kHeld >> 10)) {
            std::fprintf(stderr, "implausible peaks\n");
            return 1;
        }
        double oursSeconds = LoadSeconds("ours", level);
        double boundSeconds = LoadSeconds("bound", level);
        std::printf("1,000 rooms: ours %.2f ms, bound %.2f ms\n", oursSeconds * 1e3,
                    boundSeconds * 1e3);
        if (boundSeconds <= 0 || oursSeconds <= 0 || oursSeconds > 10 || boundSeconds > 10) {
            std::fprintf(stderr, "implausible times\n");
            return 1;
        }
        bool refused = false;
        try {
            PeakMemoryKiB("ours", level.parent_path() / "no-such-level.xml");
        } catch (const std::exception&) {
            refused = true;
        }
        if (!refused) {
            std::fprintf(stderr, "a missing level gave a number\n");
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
