// The level tool against the game's own start-up on the same file (each in a
// fresh process, in processor time, bench/tool_time.cpp and
// bench/load_time.cpp): quill-level check on a generated station and on the
// two stations that made it quadratic (bench/StressLevels.h), and the
// autopilot winning a generated station.
#include <exception>
#include <functional>
#include <string>

#include "bench/GeneratedLevels.h"
#include "bench/LevelProbe.h"
#include "bench/LoadTime.h"
#include "bench/PairedFigure.h"
#include "bench/StressLevels.h"

#ifndef QUILL_TOOL_TIME_BIN
#error "QUILL_TOOL_TIME_BIN must name the quill-tool-time program"
#endif

namespace {

constexpr int kGeneratedRooms = 100'000;
constexpr int kKeyChainRooms = 10'000;
constexpr int kVaults = 10'000;

using LevelMaker = std::function<const std::filesystem::path&()>;

// One run of a side in a fresh process; negative when it failed.
template <typename Run>
double Seconds(Run run) {
    try {
        return run();
    } catch (const std::exception&) {
        return -1;
    }
}

PairedRuns ToolRuns(const char* mode, LevelMaker level) {
    PairedRuns runs;
    runs.prepare = [level] {
        try {
            level();
            return std::string();
        } catch (const std::exception& error) {
            return std::string(error.what());
        }
    };
    runs.ours = [mode, level] {
        return Seconds([&] { return RunLevelProbe(QUILL_TOOL_TIME_BIN, mode, level()) * 1e-9; });
    };
    runs.bound = [level] { return Seconds([&] { return LoadSeconds("ours", level()); }); };
    return runs;
}

const bool registered = [] {
    LevelMaker generated = []() -> const std::filesystem::path& {
        return GeneratedLevelFile(kGeneratedRooms);
    };
    LevelMaker keyChain = []() -> const std::filesystem::path& {
        return LevelFile("key-chain", [] { return KeyChainLevel(kKeyChainRooms); });
    };
    LevelMaker vaults = []() -> const std::filesystem::path& {
        return LevelFile("vaults", [] { return VaultsLevel(kVaults); });
    };
    RegisterPairedFigure("LevelCheck", std::to_string(kGeneratedRooms), 5,
                         [=] { return ToolRuns("check", generated); });
    RegisterPairedFigure("LevelCheck", "keychain", 9, [=] { return ToolRuns("check", keyChain); });
    RegisterPairedFigure("LevelCheck", "vaults", 9, [=] { return ToolRuns("check", vaults); });
    RegisterPairedFigure("Autopilot", std::to_string(kGeneratedRooms), 3,
                         [=] { return ToolRuns("walkthrough", generated); });
    return true;
}();

}  // namespace
