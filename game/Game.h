#pragma once

#include <string>

#include "game/BuildSettings.h"
#include "world/Singleton.h"

class Room;
namespace tinyxml2 {
class XMLDocument;
}

class Game : public Singleton<Game> {
public:
    explicit Game(Key) {}

    // Start-up: the engine systems, the level file and the opening texts.
    void Initialize(const std::string& levelPath);
    // Start-up on a level already read from levelPath (the level tool reads
    // it once, to check it and then to play it).
    void Initialize(const std::string& levelPath, const tinyxml2::XMLDocument& level);
    // The main loop. It never returns: the game ends through the console.
    [[noreturn]] void Run();

    // One pass of the main loop.
    void PlayTurn();
    void ShowStartRoom();
};

// Shows the room the player arrives in (or starts in), with its first-visit
// text the first time only.
void ShowRoomOnArrival(Room& room);

// Forgets every singleton so that a new game can be started in this process.
void ForgetGame();
