#pragma once

#include <optional>
#include <string>

#include "game/Console.h"

// The process's own console: standard output and error, pauses that really
// wait, lines read from standard input, and the end of the game ends the
// process.
class StandardConsole : public Console {
public:
    std::ostream& Out() override;
    std::ostream& Err() override;
    std::optional<std::string> ReadLine() override;
    void Pause(int milliseconds) override;

protected:
    void End(int exitStatus) override;
};
