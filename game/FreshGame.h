#pragma once

#include <string>

class Console;

// A game of its own in this process, played through the given console. The
// console is installed and every singleton forgotten on the way in; whatever
// way the object is left, no game stays behind and the console in use before
// comes back.
class FreshGame {
public:
    explicit FreshGame(Console& console);
    ~FreshGame();
    FreshGame(const FreshGame&) = delete;
    FreshGame& operator=(const FreshGame&) = delete;

    // Start-up on the level; false when start-up ended the game.
    bool Start(const std::string& levelPath);
    // The main loop until the game ends; its exit status.
    int Run();

private:
    Console* previous;
};
