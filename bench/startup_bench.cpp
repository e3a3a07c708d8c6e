// Start-up: the real game, from its start to the end of its (empty) input, on
// the shipped level and on the generated station of 100,000 rooms, against a minimal program that
// parses the same level and prints the same texts (bench/minimal_startup.cpp). Each run is a fresh
// process, as a player's start is; the peak memory of each is the child's own.
// The time of a run is the processor time of the child (user and system, the
// loading of its libraries included): on a machine shared with other work the
// time from start to end mostly measures the wait for a processor. The two
// are run in alternation (bench/Figures.h).
#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/ChildProcess.h"
#include "bench/Figures.h"

namespace {

const std::string kGame = QUILL_GAME_PROGRAM;
const std::string kMinimal = QUILL_MINIMAL_STARTUP_PROGRAM;
// The game reads ../Resources/gameLevel.xml from its working folder, its own bin/.
const std::string kWorkingFolder = QUILL_GAME_FOLDER;

// Rounds of the time figure, each a run of the game and one of the minimal
// program: fewer where one start takes seconds.
constexpr int kStartupRounds = 101;
constexpr int kLargeStartupRounds = 7;
constexpr int kMemoryRuns = 5;
constexpr int kLargeStation = 100'000;

// A station to start on: the shipped one, or a generated one given to the
// game with --level and to the minimal program as its argument.
struct Station {
    std::string size;
    std::function<std::vector<std::string>()> levelArguments;
};

std::vector<std::string> Command(const std::string& program, const Station& station, bool isGame) {
    std::vector<std::string> command{program};
    for (const std::string& level : station.levelArguments()) {
        if (isGame) {
            command.push_back("--level");
        }
        command.push_back(level);
    }
    return command;
}

// Empty when the game and the minimal program print the same bytes and end
// well; else what is wrong. Asked once for each station.
std::string OpeningProblem(const Station& station) {
    static std::map<std::string, std::string> problems;
    auto known = problems.find(station.size);
    if (known != problems.end()) {
        return known->second;
    }
    std::string problem;
    ChildRun game = RunChild(Command(kGame, station, true), kWorkingFolder, true);
    ChildRun minimal = RunChild(Command(kMinimal, station, false), kWorkingFolder, true);
    if (!game.started || game.exitStatus != 0) {
        problem = "the game does not start and end well: " + kGame;
    } else if (!minimal.started || minimal.exitStatus != 0) {
        problem = "the minimal program does not start and end well: " + kMinimal;
    } else if (game.output != minimal.output) {
        problem = "the minimal program does not print what the game prints";
    }
    problems[station.size] = problem;
    return problem;
}

// One run of the program: the processor time of the child, or -1 when it
// did not end well.
double StartupSeconds(const std::vector<std::string>& command) {
    ChildRun run = RunChild(command, kWorkingFolder);
    return run.exitStatus == 0 ? run.cpuSeconds : -1;
}

// One peak of the program through the launcher, once the game and the
// minimal program are known to print the same.
PeakRun CheckedPeak(const Station& station, bool isGame) {
    return [&station, isGame](benchmark::State&) {
        if (std::string problem = OpeningProblem(station); !problem.empty()) {
            throw std::runtime_error(problem);
        }
        std::vector<std::string> command = Command(isGame ? kGame : kMinimal, station, isGame);
        std::vector<std::string> arguments(command.begin() + 1, command.end());
        ChildRun run = RunChildForPeak(command.front(), kWorkingFolder, arguments);
        if (run.exitStatus != 0 || run.peakKiB <= 0) {
            throw std::runtime_error("the program did not run to its end through the launcher");
        }
        return run.peakKiB;
    };
}

// The goals: the start-up's leaves room for the shared libraries the game
// loads beyond the bare parse (libedit and those it needs, as Debian wants
// them); on a large station the parse is most of the work, and little may
// be added.
Goal TimeGoal(const Station& station) {
    return {.ratio = station.size == "shipped" ? 1.5 : 1.25};
}

Goal MemoryGoal(const Station& station) {
    return {.ratio = station.size == "shipped" ? 1.5 : 1.2};
}

}  // namespace

void RegisterStartupFigures() {
    static const std::vector<Station> stations = {
        {"shipped", [] { return std::vector<std::string>(); }},
        {std::to_string(kLargeStation),
         [] { return std::vector<std::string>{GeneratedLevelFile(kLargeStation).string()}; }},
    };
    for (const Station& station : stations) {
        int rounds = station.size == "shipped" ? kStartupRounds : kLargeStartupRounds;
        Figure time{
            .name = "Startup", .size = station.size, .goal = TimeGoal(station), .rounds = rounds};
        RegisterPairedFigure(time, [&station] {
            PairedRuns runs;
            runs.prepare = [&station] { return OpeningProblem(station); };
            runs.ours = [&station] { return StartupSeconds(Command(kGame, station, true)); };
            runs.bound = [&station] { return StartupSeconds(Command(kMinimal, station, false)); };
            return runs;
        });
        Figure memory{.name = "StartupMemory",
                      .size = station.size,
                      .goal = MemoryGoal(station),
                      .rounds = kMemoryRuns};
        RegisterPeakFigure(memory, CheckedPeak(station, true), CheckedPeak(station, false));
    }
}
