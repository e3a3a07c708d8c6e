/*
 * Runs a whole game within the process, turning the GameEnded exception into plain return values.
 */
#include "game/FreshGame.h"

#include "game/Game.h"
#include "game/ScriptedConsole.h"

FreshGame::FreshGame(Console& console) : previous(&TheConsole()) {
    ForgetGame();
    InstallConsole(&console);
}

FreshGame::~FreshGame() {
    ForgetGame();
    InstallConsole(previous);
}

bool FreshGame::Start(const std::string& levelPath) {
    try {
        Game::GetInstance().Initialize(levelPath);
    } catch (const GameEnded&) {
        return false;
    }
    return true;
}

int FreshGame::Run() {
    try {
        Game::GetInstance().Run();
    } catch (const GameEnded& ended) {
        // The only way out of this function: Game::Run loops without end, so only an exception
        // leaves it.
        return ended.exitStatus;
    }
}
