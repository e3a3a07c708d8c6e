// Fuzzes the save file: the input is loaded with Load into a game on the
// shipped level. A save the game accepts must leave the player playable and
// must come back through Save and Load; then a few commands are played from
// wherever the save put the player, and what they leave must come back too.
#include "fuzz/FuzzSupport.h"
#include "game/Parser.h"
#include "world/Player.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    EnterScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ClearScratchFolder();
    WriteFile("fuzzed.xml", std::string_view(reinterpret_cast<const char*>(data), size));

    ScriptedConsole console({"Examine Room", "List Inventory", "Use PainKiller", "Attack Android",
                             "Attack Ingenoid", "Hack Dreadbot", "Attack Mortroid", "Go North",
                             "Go South", "Go East", "Go West", "Go Up", "Go Down", "Quit", "Y"});
    ThrowOutputAway(console);
    FreshGame game(console);
    Require(game.Start(ShippedLevelPath()), "the shipped level does not start");

    Parser::GetInstance().Execute("Load fuzzed.xml");
    RequirePlayablePlayer();
    Require(!Player::GetInstance().inCombat, "Load left the player in combat");
    RequireSaveRoundTrip();
    game.Run();
    RequirePlayablePlayer();
    RequireSaveRoundTrip();
    return 0;
}
