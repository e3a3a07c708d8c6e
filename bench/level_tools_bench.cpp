// quill-level against the game's own start-up on the same file, each in a
// fresh process (bench/probe.cpp), in processor time:
// - LevelMap: quill-level map writing the Graphviz graph of a generated
//   station; it reads, checks and loads the level as start-up does, then lays
//   the rooms out and writes them, and the goal keeps all that near-linear;
// - LevelCheck: quill-level check on a generated station, on the two
//   stations that once made it quadratic, and on the vaults with a slip in
//   every deck that check warns of (bench/StressLevels.h);
// - LevelCheckWays: quill-level check --strict on one room of 40,000 ways
//   against one of 4,000, each way leading to a room with a way back: the
//   ways back were once looked for among all the room's ways;
// - Autopilot: quill-level check --walkthrough winning a generated station,
//   and playing to a verdict (won, or why not) a station of 4,000 rooms with
//   1,000 Dreadbots in every third room (bench/StressLevels.h).
#include <string>
#include <utility>

#include "bench/Figures.h"
#include "bench/GeneratedLevels.h"
#include "bench/StressLevels.h"

namespace {

constexpr int kMapSizes[] = {100, 100'000};
constexpr int kGeneratedRooms = 100'000;
constexpr int kKeyChainRooms = 10'000;
constexpr int kVaults = 10'000;
constexpr int kFewWays = 4'000;
constexpr int kManyWays = 40'000;
constexpr int kDreadbotRooms = 4'000;

int MapRounds(int rooms) {
    return rooms <= 1'000 ? 21 : 5;
}

LevelMaker StressLevel(const std::string& name, std::string (*write)(int), int rooms) {
    return [=]() -> const std::filesystem::path& {
        return LevelFile(name, [=] { return write(rooms); });
    };
}

// Against the game's start-up on the same file.
void RegisterAgainstLoad(const std::string& name, const std::string& size, double goal, int rounds,
                         const std::string& work, LevelMaker level) {
    Figure figure{.name = name, .size = size, .goal = {.ratio = goal}, .rounds = rounds};
    RegisterProbeFigure(figure, work, "load", std::move(level));
}

}  // namespace

void RegisterLevelToolFigures() {
    for (int rooms : kMapSizes) {
        RegisterAgainstLoad("LevelMap", std::to_string(rooms), 3.0, MapRounds(rooms), "map",
                            GeneratedLevel(rooms));
    }
    const std::string generated = std::to_string(kGeneratedRooms);
    RegisterAgainstLoad("LevelCheck", generated, 3.0, 5, "check", GeneratedLevel(kGeneratedRooms));
    RegisterAgainstLoad("LevelCheck", "keychain", 3.0, 9, "check",
                        StressLevel("key-chain", KeyChainLevel, kKeyChainRooms));
    RegisterAgainstLoad("LevelCheck", "vaults", 3.0, 9, "check",
                        StressLevel("vaults", VaultsLevel, kVaults));
    RegisterAgainstLoad("LevelCheck", "vault-slips", 3.0, 9, "check",
                        StressLevel("vault-slips", VaultSlipsLevel, kVaults));
    RegisterProbeLevelsFigure({.name = "LevelCheckWays",
                               .size = std::to_string(kManyWays),
                               .goal = {.ratio = 12.0},
                               .rounds = 5},
                              "check-strict",
                              StressLevel("ways-many", OneRoomOfManyWaysLevel, kManyWays),
                              StressLevel("ways-few", OneRoomOfManyWaysLevel, kFewWays));
    RegisterAgainstLoad("Autopilot", generated, 30.0, 3, "walkthrough",
                        GeneratedLevel(kGeneratedRooms));
    RegisterAgainstLoad("Autopilot", "dreadbots", 30.0, 3, "verdict",
                        StressLevel("dreadbots", DreadbotLevel, kDreadbotRooms));
}
