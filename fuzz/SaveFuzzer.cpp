// Fuzzes the save file: the input is loaded with Load into a game on the
// shipped level. A save the game accepts must leave the player playable and
// must come back unchanged through Save and Load; then a few commands are
// played from wherever the save put the player.
#include <cmath>

#include "fuzz/FuzzSupport.h"
#include "game/Parser.h"
#include "world/Object.h"
#include "world/Player.h"
#include "world/Room.h"

namespace {

struct PlayerState {
    float health;
    Room* currentRoom;
    Room* startRoom;
    Object* weapon;
    std::int32_t damage;
    std::list<std::string> inventory;

    bool operator==(const PlayerState&) const = default;
};

PlayerState StateOf(const Player& player) {
    return {player.health, player.currentRoom,      player.startRoom,
            player.weapon, DamageOf(player.weapon), player.inventory};
}

// Save writes the health with eight significant digits and Load reads its
// whole part, and XML turns a carriage return in a text into a line feed:
// such states cannot come back unchanged, and that is no fault.
bool SurvivesSaving(const PlayerState& state) {
    if (!(std::fabs(state.health) < 1e7f)) {
        return false;
    }
    for (const std::string& item : state.inventory) {
        if (item.find('\r') != std::string::npos) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    EnterScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ClearScratchFolder();
    WriteFile("fuzzed.xml", std::string_view(reinterpret_cast<const char*>(data), size));

    FuzzConsole console({"Examine Room", "List Inventory", "Use PainKiller", "Attack Android",
                         "Attack Ingenoid", "Hack Dreadbot", "Attack Mortroid", "Go North",
                         "Go South", "Go East", "Go West", "Go Up", "Go Down", "Quit", "Y"});
    FreshGame game(console);
    Require(game.Start(ShippedLevelPath()), "the shipped level does not start");

    Parser& parser = Parser::GetInstance();
    Player& player = Player::GetInstance();
    parser.Execute("Load fuzzed.xml");
    RequirePlayablePlayer();
    Require(!player.inCombat, "Load left the player in combat");

    PlayerState loaded = StateOf(player);
    if (SurvivesSaving(loaded)) {
        parser.Execute("Save again.xml");
        parser.Execute("Load again.xml");
        Require(StateOf(player) == loaded, "a loaded game does not survive Save and Load");
    }
    game.Run();
    RequirePlayablePlayer();
    return 0;
}
