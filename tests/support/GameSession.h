#pragma once

#include <string>
#include <vector>

#include "game/FreshGame.h"
#include "game/ScriptedConsole.h"

// The folder of the test fixtures and transcripts, and of the repository.
std::string FixturePath(const std::string& name);
std::string SourcePath(const std::string& relative);

// A whole game played through the real start-up and main loop on a level,
// with scripted input. The game ends at a confirmed Quit or when the script
// runs out (end of input), as the real game does.
class GameSession {
public:
    explicit GameSession(std::vector<std::string> lines = {});

    ScriptedConsole console;

    // Start-up with the level; the opening texts are dropped from the output
    // unless keepOpening is set. Returns false when start-up ended the game.
    bool Start(const std::string& levelPath, bool keepOpening = false);
    // Runs the main loop until the game ends; returns the exit status.
    int Run();
    // Types the lines, runs the game to the end of them and returns the output.
    std::string Play(const std::vector<std::string>& lines);
    // The output of one Save or Load, called as the Save and Load commands call them.
    std::string Save(const std::string& fileName);
    std::string Load(const std::string& fileName);

private:
    // Installs the console and forgets any earlier game, in and out.
    FreshGame game{console};
};

// The output of a whole game on a fixture level, opening texts left out.
std::string PlayTranscript(const std::string& fixture, const std::vector<std::string>& lines);
