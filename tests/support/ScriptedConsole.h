#pragma once

#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "game/Console.h"

// Raised when the game ends through the console, instead of ending the process.
struct GameEnded {
    int exitStatus;
};

// A console for tests: typed lines come from a script, output is captured,
// pauses return at once and are recorded, and ending the game throws GameEnded.
class ScriptedConsole : public Console {
public:
    explicit ScriptedConsole(std::vector<std::string> lines = {});

    // Typed lines are written into the output after the prompt, as a terminal shows them.
    bool echoInput = true;
    // Pauses are written into the output as a line "{pause N ms}".
    bool showPauses = false;
    std::vector<int> pauses;

    std::ostream& Out() override { return output; }
    std::ostream& Err() override { return output; }
    std::optional<std::string> ReadLine() override;
    void Pause(int milliseconds) override;

    void Type(std::string line) { script.push_back(std::move(line)); }
    std::string Output() const { return output.str(); }
    void ClearOutput() { output.str(""); }

protected:
    void End(int exitStatus) override;

private:
    std::deque<std::string> script;
    std::ostringstream output;
};
