// quill-level against the game's own start-up on the same file, each in a
// fresh process (bench/probe.cpp), in processor time:
// - LevelMap: quill-level map writing the Graphviz graph of a generated
//   station; it reads, checks and loads the level as start-up does, then lays
//   the rooms out and writes them, and the goal keeps all that near-linear;
// - LevelCheck: quill-level check on a generated station and on the two
//   stations that once made it quadratic (bench/StressLevels.h);
// - Autopilot: quill-level check --walkthrough winning a generated station,
//   and playing to a verdict (won, or why not) a station of 4,000 rooms with
//   1,000 Dreadbots in every third room (bench/StressLevels.h).
#include <string>

#include "bench/Figures.h"
#include "bench/GeneratedLevels.h"
#include "bench/StressLevels.h"

namespace {

constexpr int kMapSizes[] = {100, 100'000};
constexpr int kGeneratedRooms = 100'000;
constexpr int kKeyChainRooms = 10'000;
constexpr int kVaults = 10'000;
constexpr int kDreadbotRooms = 4'000;

int MapRounds(int rooms) {
    return rooms <= 1'000 ? 21 : 5;
}

const bool registered = [] {
    for (int rooms : kMapSizes) {
        RegisterProbeFigure("LevelMap", std::to_string(rooms), MapRounds(rooms), "map", "load",
                            GeneratedLevel(rooms));
    }
    LevelMaker keyChain = []() -> const std::filesystem::path& {
        return LevelFile("key-chain", [] { return KeyChainLevel(kKeyChainRooms); });
    };
    LevelMaker vaults = []() -> const std::filesystem::path& {
        return LevelFile("vaults", [] { return VaultsLevel(kVaults); });
    };
    const std::string generated = std::to_string(kGeneratedRooms);
    RegisterProbeFigure("LevelCheck", generated, 5, "check", "load",
                        GeneratedLevel(kGeneratedRooms));
    RegisterProbeFigure("LevelCheck", "keychain", 9, "check", "load", keyChain);
    RegisterProbeFigure("LevelCheck", "vaults", 9, "check", "load", vaults);
    RegisterProbeFigure("Autopilot", generated, 3, "walkthrough", "load",
                        GeneratedLevel(kGeneratedRooms));
    LevelMaker dreadbots = []() -> const std::filesystem::path& {
        return LevelFile("dreadbots", [] { return DreadbotLevel(kDreadbotRooms); });
    };
    RegisterProbeFigure("Autopilot", "dreadbots", 3, "verdict", "load", dreadbots);
    return true;
}();

}  // namespace
