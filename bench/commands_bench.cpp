// Commands: typed lines through the real main loop on a generated station,
// against a bare loop that reads the same lines and writes the bytes the game
// wrote for them, with the same flushes.
//
// Commands/ours/<rooms> and Commands/bound/<rooms>: 100,000 commands of every
// non-combat kind. Commands.<Kind>/ours/<rooms> and .../bound/<rooms>: one
// kind of command alone, to see how its cost grows with the station.
#include <benchmark/benchmark.h>

#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/BenchConsole.h"
#include "bench/BenchFigures.h"
#include "bench/GeneratedLevels.h"
#include "game/Game.h"
#include "world/Player.h"
#include "world/Room.h"
#include "world/World.h"

namespace {

constexpr int kMixedCommands = 100'000;
constexpr int kKindCommands = 20'000;
constexpr int kRoomCounts[] = {100, 1'000, 10'000, 100'000};

// Where the script plays: a calm room with an item lying in it and a way to a
// calm, open room with a way back.
struct Place {
    Room* here = nullptr;
    std::string item;
    std::string way;
    std::string wayBack;
};

bool Calm(const Room& room) {
    for (const auto& [kind, robot] : room.enemies) {
        if (robot->hostile) {
            return false;
        }
    }
    return true;
}

std::optional<Place> PlaceIn(const World& world, Room& room) {
    const Player& player = Player::GetInstance();
    if (!Calm(room)) {
        return std::nullopt;
    }
    std::string item;
    for (const auto& [name, count] : room.pickables) {
        if (player.FindItem(name) == nullptr && world.FindPickable(name) != nullptr) {
            item = name;
            break;
        }
    }
    if (item.empty()) {
        return std::nullopt;
    }
    for (const auto& [way, target] : room.waypoints) {
        Room* next = world.FindRoom(target);
        if (next == nullptr || next == &room || next->locked || !Calm(*next)) {
            continue;
        }
        for (const auto& [wayBack, backTarget] : next->waypoints) {
            if (world.FindRoom(backTarget) == &room) {
                return Place{&room, item, way, wayBack};
            }
        }
    }
    return std::nullopt;
}

// The start room when it will do, else the first room (by name) that does.
std::optional<Place> FindPlace() {
    const World& world = World::GetInstance();
    if (Room* start = Player::GetInstance().currentRoom) {
        if (std::optional<Place> place = PlaceIn(world, *start)) {
            return place;
        }
    }
    for (const auto& [name, room] : world.rooms) {
        if (std::optional<Place> place = PlaceIn(world, *room)) {
            return place;
        }
    }
    return std::nullopt;
}

enum class Kind {
    Mixed,
    ExamineRoom,
    ExamineItem,
    TakeDrop,
    GoBackAndForth,
    ListInventory,
    Invalid
};

const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::Mixed:
            return "Mixed";
        case Kind::ExamineRoom:
            return "ExamineRoom";
        case Kind::ExamineItem:
            return "ExamineItem";
        case Kind::TakeDrop:
            return "TakeDrop";
        case Kind::GoBackAndForth:
            return "GoBackAndForth";
        case Kind::ListInventory:
            return "ListInventory";
        case Kind::Invalid:
            return "Invalid";
    }
    return "";
}

// One round of the kind's commands. Every round leaves the player where it
// began, carrying what it carried, so the rounds can repeat for ever.
std::vector<std::string> Round(Kind kind, const Place& place) {
    const std::string take = "Take " + place.item;
    const std::string drop = "Drop " + place.item;
    const std::string go = "Go " + place.way;
    const std::string goBack = "Go " + place.wayBack;
    switch (kind) {
        case Kind::Mixed:
            return {"Examine Room", take,   "List Inventory", drop,         go,
                    "Examine Room", goBack, "List Inventory", "Jump North", "Take"};
        case Kind::ExamineRoom:
            return {"Examine Room"};
        case Kind::ExamineItem:
            return {"Examine " + place.item};
        case Kind::TakeDrop:
            return {take, drop};
        case Kind::GoBackAndForth:
            return {go, goBack};
        case Kind::ListInventory:
            return {"List Inventory"};
        case Kind::Invalid:
            return {"Jump North", "Take", "examine Room", "", "Go"};
    }
    return {};
}

std::vector<std::string> Script(Kind kind, const Place& place, int commands) {
    std::vector<std::string> round = Round(kind, place);
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(commands));
    while (lines.size() < static_cast<std::size_t>(commands)) {
        lines.insert(lines.end(), round.begin(), round.end());
    }
    return lines;
}

std::ostream& NullOutput() {
    static std::ofstream devNull("/dev/null");
    return devNull;
}

// A script, and what the game wrote for it, for the bare loop to write again.
struct PreparedScript {
    std::vector<std::string> lines;
    OutputRecording recording;
};

// The game loaded with one generated station. One at a time: the game's
// records are singletons.
class LoadedGame {
public:
    // The game for the station of that many rooms, loading it when another
    // is loaded; nothing (and the state skipped) when it cannot be played.
    static LoadedGame* For(int rooms, benchmark::State& state) {
        static std::unique_ptr<LoadedGame> loaded;
        if (loaded == nullptr || loaded->rooms != rooms) {
            loaded.reset();
            loaded.reset(new LoadedGame(rooms));
        }
        if (!loaded->problem.empty()) {
            state.SkipWithError(loaded->problem.c_str());
            return nullptr;
        }
        return loaded.get();
    }

    ~LoadedGame() {
        DestroyGameForTesting();
        InstallConsole(nullptr);
    }

    void Play(const std::vector<std::string>& lines) {
        console.SetScript(lines);
        try {
            Game::GetInstance().Run();
        } catch (const BenchConsole::Ended&) {
        }
    }

    // The script of the kind with the game's output for it; nothing (and the
    // state skipped) when the script does not leave the game as it found it.
    const PreparedScript* Prepare(Kind kind, benchmark::State& state) {
        auto found = scripts.find(kind);
        if (found == scripts.end()) {
            found = scripts.emplace(kind, MakeScript(kind)).first;
        }
        if (found->second == nullptr) {
            state.SkipWithError("the script does not bring the game back to where it began");
            return nullptr;
        }
        return found->second.get();
    }

private:
    int rooms;
    std::string problem;
    Place place;
    BenchConsole console{NullOutput()};
    std::map<Kind, std::unique_ptr<PreparedScript>> scripts;

    explicit LoadedGame(int rooms) : rooms(rooms) {
        DestroyGameForTesting();
        InstallConsole(&console);
        try {
            Game::GetInstance().InitializeWithLevel(GeneratedLevelFile(rooms).string());
        } catch (const BenchConsole::Ended&) {
            problem = "the generated level of " + std::to_string(rooms) + " rooms is refused";
            return;
        }
        std::optional<Place> found = FindPlace();
        if (!found) {
            problem = "no calm room with an item and a way back";
            return;
        }
        place = *found;
        Player::GetInstance().currentRoom = place.here;
    }

    std::unique_ptr<PreparedScript> MakeScript(Kind kind) {
        auto script = std::make_unique<PreparedScript>();
        std::vector<std::string> round = Round(kind, place);
        script->lines = Script(kind, place, kind == Kind::Mixed ? kMixedCommands : kKindCommands);
        // A first round sees rooms for the first time; the rounds after it all
        // write the same, if the script keeps its promise. The last round of
        // the recording must write what the first did.
        Play(round);
        RecordingConsole recorder(script->recording);
        recorder.SetScript(script->lines);
        InstallConsole(&recorder);
        try {
            Game::GetInstance().Run();
        } catch (const BenchConsole::Ended&) {
        }
        InstallConsole(&console);
        std::size_t lines = script->lines.size();
        if (script->recording.OutputOfLines(0, round.size()) !=
            script->recording.OutputOfLines(lines - round.size(), lines)) {
            return nullptr;
        }
        return script;
    }
};

void CommandsOurs(benchmark::State& state, int rooms, Kind kind) {
    LoadedGame* game = LoadedGame::For(rooms, state);
    const PreparedScript* script = game == nullptr ? nullptr : game->Prepare(kind, state);
    if (script == nullptr) {
        return;
    }
    for (auto _ : state) {
        game->Play(script->lines);
    }
    state.counters["commands"] = static_cast<double>(script->lines.size());
}

void CommandsBound(benchmark::State& state, int rooms, Kind kind) {
    LoadedGame* game = LoadedGame::For(rooms, state);
    const PreparedScript* script = game == nullptr ? nullptr : game->Prepare(kind, state);
    if (script == nullptr) {
        return;
    }
    for (auto _ : state) {
        script->recording.Replay(script->lines, NullOutput());
    }
    state.counters["commands"] = static_cast<double>(script->lines.size());
}

}  // namespace

// Sizes in turn, so that each station is loaded once.
void RegisterCommandBenchmarks() {
    for (int rooms : kRoomCounts) {
        for (Kind kind : {Kind::Mixed, Kind::ExamineRoom, Kind::ExamineItem, Kind::TakeDrop,
                          Kind::GoBackAndForth, Kind::ListInventory, Kind::Invalid}) {
            std::string figure = kind == Kind::Mixed ? std::string("Commands")
                                                     : std::string("Commands.") + KindName(kind);
            std::string size = std::to_string(rooms);
            auto* ours = benchmark::RegisterBenchmark((figure + "/ours/" + size).c_str(),
                                                      CommandsOurs, rooms, kind);
            auto* bound = benchmark::RegisterBenchmark((figure + "/bound/" + size).c_str(),
                                                       CommandsBound, rooms, kind);
            for (auto* benchmark : {ours, bound}) {
                benchmark->Unit(benchmark::kMillisecond);
                if (kind == Kind::Mixed) {
                    benchmark->Repetitions(3)->ReportAggregatesOnly(true);
                }
            }
        }
    }
}
