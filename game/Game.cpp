#include "game/Game.h"

#include <sstream>

#include "game/Console.h"
#include "game/FileSystem.h"
#include "game/GameTexts.h"
#include "game/Journal.h"
#include "game/Parser.h"
#include "world/Player.h"
#include "world/Room.h"
#include "world/World.h"

namespace {

void PrintOpeningTexts() {
    for (const char* text : texts::kOpening) {
        Out() << text << std::endl;
    }
}

void PrintStatusLine() {
    Player& player = Player::GetInstance();
    std::ostringstream line;
    line << texts::kHealthLabel << player.health << texts::kWeaponLabel << player.WeaponName();
    TheConsole().ShowStatusLine(line.str());
}

// Start-up around the loading of the level, which the level tool may have read already.
template <typename LoadLevel>
void StartUp(const LoadLevel& loadLevel) {
    Out() << texts::kInitializing << std::endl;
    FileSystem::GetInstance();
    World::GetInstance();
    Parser::GetInstance();
    Out() << texts::kLoadingLevel << std::endl;
    loadLevel(FileSystem::GetInstance());
    Player::GetInstance();
    PrintOpeningTexts();
}

}  // namespace

void Game::Initialize(const std::string& levelPath) {
    StartUp([&](FileSystem& files) { files.LoadLevel(levelPath); });
}

void Game::Initialize(const std::string& levelPath, const tinyxml2::XMLDocument& level) {
    StartUp([&](FileSystem& files) { files.LoadLevel(levelPath, level); });
}

void ShowRoomOnArrival(Room& room) {
    Out() << room.description << std::endl;
    if (!room.visited) {
        Out() << room.action << std::endl;
        room.visited = true;
    }
}

void Game::ShowStartRoom() {
    ShowRoomOnArrival(*Player::GetInstance().currentRoom);
}

void Game::PlayTurn() {
    PrintStatusLine();
    Player& player = Player::GetInstance();
    player.CheckForHostiles();
    if (!player.inCombat && !Journal::GetInstance().Rewinding()) {
        Parser::GetInstance().ReadCommand();
    }
}

void Game::Run() {
    ShowStartRoom();
    Journal& journal = Journal::GetInstance();
    journal.Begin();
    for (;;) {
        journal.AtTurnStart();
        PlayTurn();
    }
}

void ForgetGame() {
    Journal::DestroyInstance();
    Game::DestroyInstance();
    Parser::DestroyInstance();
    Player::DestroyInstance();
    World::DestroyInstance();
    FileSystem::DestroyInstance();
}
