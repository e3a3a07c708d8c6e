// Fuzzes the level file: start-up reads the input as the level, the level
// check decides whether it is played, and a level that passes the check is
// played for a few commands built from what its start room holds.
#include <tinyxml2.h>

#include "fuzz/FuzzSupport.h"
#include "world/LevelCheck.h"
#include "world/Player.h"
#include "world/Room.h"

namespace {

constexpr std::size_t kMostLines = 200;
constexpr int kMostNamesOfOneKind = 8;

template <typename Map, typename Visit>
void ForSomeNames(const Map& things, Visit visit) {
    int count = 0;
    for (auto entry = things.begin(); entry != things.end() && count < kMostNamesOfOneKind;
         entry = things.upper_bound(entry->first), ++count) {
        visit(entry->first);
    }
}

// Commands that touch everything the start room holds, then each way out.
std::vector<std::string> CommandsFor(const Room& room) {
    std::vector<std::string> lines = {"Examine Room", "List Inventory"};
    ForSomeNames(room.pickables, [&](const std::string& item) {
        for (const char* verb : {"Examine ", "Take ", "Use ", "Drop "}) {
            lines.push_back(verb + item);
        }
    });
    ForSomeNames(room.friendlies, [&](const std::string& character) {
        lines.push_back("Examine " + character);
        lines.push_back("Talk " + character);
    });
    ForSomeNames(room.specials, [&](const std::string& console) {
        lines.push_back("Examine " + console);
        lines.push_back("Activate " + console);
    });
    ForSomeNames(room.enemies.ByKind(), [&](const std::string& robot) {
        for (const char* verb : {"Examine ", "Hack ", "Attack ", "Attack ", "Attack "}) {
            lines.push_back(verb + robot);
        }
    });
    ForSomeNames(room.waypoints, [&](std::string_view direction) {
        lines.push_back("Go " + std::string(direction));
        lines.push_back("Examine Room");
    });
    for (const char* line : {"Save saved.xml", "Load saved.xml", "Quit", "Y"}) {
        lines.push_back(line);
    }
    if (lines.size() > kMostLines) {
        lines.resize(kMostLines);
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    EnterScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ClearScratchFolder();
    WriteFile("level.xml", bytes);

    // The level check reads the file as start-up does: its encoding, its
    // size and its attributes' count come before the XML itself.
    tinyxml2::XMLDocument document;
    bool readable = !ReadLevelFile("level.xml", document).has_value();
    bool playable = readable && CheckLevel(document).empty();

    ScriptedConsole console;
    ThrowOutputAway(console);
    FreshGame game(console);
    bool started = game.Start("level.xml");
    Require(started == playable, "start-up and the level check disagree about the level");
    if (!started) {
        return 0;
    }
    RequirePlayablePlayer();
    ScriptedConsole player(CommandsFor(*Player::GetInstance().currentRoom));
    ThrowOutputAway(player);
    InstallConsole(&player);
    game.Run();
    RequirePlayablePlayer();
    return 0;
}
