/*
 * Stands in for a terminal: lines leave the script in order, and echoes, pause marks and the exit
 * mark join the game's text in one stream, in the order they happen.
 */
#include "tests/support/ScriptedConsole.h"

ScriptedConsole::ScriptedConsole(std::vector<std::string> lines)
    : script(lines.begin(), lines.end()) {}

std::optional<std::string> ScriptedConsole::ReadLine() {
    // An empty script means end of input.
    if (script.empty()) {
        return std::nullopt;
    }
    std::string line = std::move(script.front());
    script.pop_front();
    if (echoInput) {
        output << line << '\n';
    }
    return line;
}

void ScriptedConsole::Pause(int milliseconds) {
    pauses.push_back(milliseconds);
    if (showPauses) {
        output << "{pause " << milliseconds << " ms}\n";
    }
}

void ScriptedConsole::End(int exitStatus) {
    output << "{exit " << exitStatus << "}\n";
    throw GameEnded{exitStatus};
}
