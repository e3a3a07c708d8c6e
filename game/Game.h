#pragma once

#include <string>

#include "game/BuildSettings.h"
#include "world/Singleton.h"

class Game : public Singleton<Game> {
public:
    explicit Game(Key) {}

    // Start-up: the engine systems, the level and the opening texts.
    void Initialize();
    // Start-up with another level file (the level tool and the tests use it).
    void InitializeWithLevel(const std::string& levelPath);
    // The main loop. It never returns: the game ends through the console.
    [[noreturn]] void Run();

    // One pass of the main loop.
    void PlayTurn();
    void ShowStartRoom();
};

// Forgets every singleton so that a new game can be started in this process.
void ForgetGame();
