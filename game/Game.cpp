/*
 * Starts a game, runs its turns and takes its singletons down again. Initialize has to come before
 * Run, because the start room is shown from the player's current room. Run never returns: the game
 * is left through the console's EndGame, which exits the process or unwinds through the loop.
 * ForgetGame then clears the singletons so that another game can start in the same process.
 */
#include "game/Game.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "game/Console.h"
#include "game/FileSystem.h"
#include "game/GameTexts.h"
#include "game/Journal.h"
#include "game/Parser.h"
#include "world/Object.h"
#include "world/Player.h"
#include "world/Room.h"
#include "world/World.h"

namespace {

void PrintOpeningTexts() {
    for (const char* text : texts::kOpening) {
        Out() << text << std::endl;
    }
}

// The status line, built again only when the health or the weapon changed:
// formatting the health as an output stream does ("%.6g": 100 as 100, 87.5 as
// 87.5) in a string stream at every turn cost as much as a short command.
class StatusLine {
public:
    const std::string& Of(const Player& player) {
        // The empty line stands for the first call; without that test a health of 0 with no weapon
        // would match the initial values and nothing would be built.
        std::string_view weapon = player.weapon ? std::string_view(player.weapon->name) : "";
        // Compared bit for bit: 0 and -0 print differently.
        if (line.empty() || BitsOf(player.health) != healthBits || weapon != weaponName) {
            healthBits = BitsOf(player.health);
            weaponName = weapon;
            char digits[32];
            int length =
                std::snprintf(digits, sizeof digits, "%.*g", 6, static_cast<double>(player.health));
            // snprintf answers a negative number on failure, which as a size would be huge; it is
            // raised to 0, so no digits are added.
            line.assign(texts::kHealthLabel);
            line.append(digits, static_cast<std::size_t>(std::max(length, 0)));
            line += texts::kWeaponLabel;
            line += weaponName;
        }
        return line;
    }

private:
    std::uint32_t healthBits = 0;

    static std::uint32_t BitsOf(float value) {
        std::uint32_t bits = 0;
        static_assert(sizeof bits == sizeof value);
        std::memcpy(&bits, &value, sizeof bits);
        return bits;
    }

    std::string weaponName;
    std::string line;
};

void PrintStatusLine() {
    // Outlives ForgetGame, which does no harm to the next game: the line depends only on the
    // health and weapon name, and both are compared by value.
    static StatusLine status;
    TheConsole().ShowStatusLine(status.Of(Player::GetInstance()));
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
    // The action text is for the first arrival only; later ones print the description alone.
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
    // The check for hostiles can leave a fight going or the journal rewinding. No command is read
    // then, and the turn ends so that Run gets back to AtTurnStart.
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
    // Destroys the Game as well, so it must not be called from inside Run. The player, who points
    // at a room, goes before the World.
    Journal::DestroyInstance();
    Game::DestroyInstance();
    Parser::DestroyInstance();
    Player::DestroyInstance();
    World::DestroyInstance();
    FileSystem::DestroyInstance();
}
