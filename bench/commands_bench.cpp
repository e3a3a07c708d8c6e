// Commands: typed lines through the real main loop on a generated station,
// against a bare loop that reads the same lines and writes the bytes the game
// wrote for them, with the same flushes.
//
// Commands/<rooms>: 100,000 commands of every non-combat kind, the two sides
// measured in alternation (bench/Figures.h). Commands.<Kind>/<rooms>: 20,000
// commands of one kind alone, to see how its cost grows with the station.
#include <benchmark/benchmark.h>

#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/BenchConsole.h"
#include "bench/Figures.h"
#include "bench/GeneratedLevels.h"
#include "game/FreshGame.h"
#include "game/Game.h"
#include "world/Player.h"
#include "world/Room.h"
#include "world/World.h"

namespace {

constexpr int kMixedCommands = 100'000;
constexpr int kKindCommands = 20'000;
// Rounds of each figure, each a run of the game and one of the bare loop.
constexpr int kRounds = 5;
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
    return room.enemies.FirstHostile() == nullptr;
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
                return Place{&room, item, std::string(way), std::string(wayBack)};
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
    std::string problem;  // why it cannot be measured; empty when it can
};

// The game loaded with one generated station. One at a time: the game's
// records are singletons.
class LoadedGame {
public:
    // The game for the station of that many rooms, loading it when another
    // is loaded.
    static LoadedGame& For(int rooms) {
        static std::unique_ptr<LoadedGame> loaded;
        if (loaded == nullptr || loaded->rooms != rooms) {
            loaded.reset();
            loaded.reset(new LoadedGame(rooms));
        }
        return *loaded;
    }

    // Why the station cannot be played; empty when it can.
    const std::string& Problem() const { return problem; }

    void Play(const std::vector<std::string>& lines) {
        console.ReadFrom(LinesOf(lines));
        game.Run();
    }

    // The script of the kind with the game's output for it.
    const PreparedScript& Prepare(Kind kind) {
        auto found = scripts.find(kind);
        if (found == scripts.end()) {
            found = scripts.emplace(kind, MakeScript(kind)).first;
        }
        return *found->second;
    }

private:
    int rooms;
    std::string problem;
    Place place;
    ScriptedConsole console;
    FreshGame game{console};
    std::map<Kind, std::unique_ptr<PreparedScript>> scripts;

    explicit LoadedGame(int roomsGiven) : rooms(roomsGiven) {
        console.MarkNothing();
        console.ForwardOutput(NullOutput());
        if (!game.Start(GeneratedLevelFile(rooms).string())) {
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
        RecordingBuffer recordingBuffer(script->recording);
        std::ostream recordedOutput(&recordingBuffer);
        ScriptedConsole recorder(RecordedLinesOf(script->lines, script->recording));
        recorder.MarkNothing();
        recorder.ForwardOutput(recordedOutput);
        InstallConsole(&recorder);
        game.Run();
        InstallConsole(&console);
        std::size_t lines = script->lines.size();
        if (script->recording.OutputOfLines(0, round.size()) !=
            script->recording.OutputOfLines(lines - round.size(), lines)) {
            script->problem = "the script does not bring the game back to where it began";
            return script;
        }
        OutputRecording replayed;
        RecordingBuffer buffer(replayed);
        std::ostream replayOutput(&buffer);
        script->recording.Replay(script->lines, replayOutput);
        if (replayed.bytes != script->recording.bytes ||
            replayed.FlushPoints() != script->recording.FlushPoints()) {
            script->problem = "the bare loop does not write what the game wrote";
        }
        return script;
    }
};

// The game on the station with the kind's script prepared; the problem when
// there is one.
struct Ready {
    LoadedGame* game = nullptr;
    const PreparedScript* script = nullptr;
    std::string problem;
};

Ready GetReady(int rooms, Kind kind) {
    Ready ready;
    ready.game = &LoadedGame::For(rooms);
    ready.problem = ready.game->Problem();
    if (ready.problem.empty()) {
        ready.script = &ready.game->Prepare(kind);
        ready.problem = ready.script->problem;
    }
    return ready;
}

// The kind's commands played by the game (ours) and written again by the bare
// loop (bound), on processor time.
PairedRuns RunsOfKind(int rooms, Kind kind) {
    auto ready = std::make_shared<Ready>();
    PairedRuns runs;
    runs.prepare = [=] {
        *ready = GetReady(rooms, kind);
        return ready->problem;
    };
    runs.ours = [=] {
        double start = ProcessSeconds();
        ready->game->Play(ready->script->lines);
        return ProcessSeconds() - start;
    };
    runs.bound = [=] {
        double start = ProcessSeconds();
        ready->script->recording.Replay(ready->script->lines, NullOutput());
        return ProcessSeconds() - start;
    };
    return runs;
}

}  // namespace

// Sizes in turn, so that each station is loaded once.
void RegisterCommandFigures() {
    for (int rooms : kRoomCounts) {
        for (Kind kind : {Kind::Mixed, Kind::ExamineRoom, Kind::ExamineItem, Kind::TakeDrop,
                          Kind::GoBackAndForth, Kind::ListInventory, Kind::Invalid}) {
            bool mixed = kind == Kind::Mixed;
            // The goal is set for the mix; each kind alone shows how its cost grows.
            Figure figure{
                .name = mixed ? std::string("Commands") : std::string("Commands.") + KindName(kind),
                .size = std::to_string(rooms),
                .goal = {.ratio = mixed ? 1.4 : 0, .growth = Growth::Logarithmic},
                .rounds = kRounds,
                .units = static_cast<double>(mixed ? kMixedCommands : kKindCommands),
                .unit = "command"};
            RegisterPairedFigure(figure, [rooms, kind] { return RunsOfKind(rooms, kind); });
        }
    }
}
