#include "game/Game.h"

#include "game/Console.h"
#include "game/FileSystem.h"
#include "game/Parser.h"
#include "world/Player.h"
#include "world/Room.h"
#include "world/World.h"

namespace {

void PrintOpeningTexts() {
    Out() << " \n \n :::::::::::  QUILLANDRINE :::::::: \n \n " << std::endl;
    Out() << " We have received a distress signal from the SASS NewDawn. \n A robot milita has "
             "attacked the space station and \n is trying to take control of the station. \n "
             "There have been multiple human casualties.   "
          << std::endl;
    Out() << " Your mission is to infiltrate the ship and neutralize the situation. \n Read the "
             "briefing in the manual before starting the mission and use the map to help in "
             "navigation. Type Help for commands. \n \n "
          << std::endl;
    Out() << " Your spacecraft lands on the landing bay of the ship...\n \n " << std::endl;
}

void PrintStatusLine() {
    Player& player = Player::GetInstance();
    Out() << "\n \t \t Player Health : " << player.health << " \t Weapon : " << player.WeaponName()
          << std::endl;
}

// Start-up around the loading of the level, which the level tool may have read already.
template <typename LoadLevel>
void StartUp(const LoadLevel& loadLevel) {
    Out() << "Initializing Game..." << std::endl;
    FileSystem::GetInstance();
    World::GetInstance();
    Parser::GetInstance();
    Out() << "Loading Game Level..." << std::endl;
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
    if (!player.inCombat) {
        Parser::GetInstance().ReadCommand();
    }
}

void Game::Run() {
    ShowStartRoom();
    for (;;) {
        PlayTurn();
    }
}

void ForgetGame() {
    Game::DestroyInstance();
    Parser::DestroyInstance();
    Player::DestroyInstance();
    World::DestroyInstance();
    FileSystem::DestroyInstance();
}
