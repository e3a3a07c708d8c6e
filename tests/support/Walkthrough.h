#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/GameSession.h"

// A walkthrough of tests/ played through the real start-up and main loop,
// and the checks that every line of it did what it was meant to.

inline std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Every answer with which the game turns a command down. A walkthrough line
// answered with one of them means the station or the walkthrough has drifted.
inline const std::vector<std::string>& Refusals() {
    static const std::vector<std::string> refusals = {
        "Invalid Command",      "You can only go",    "There is nothing there",
        "I can't find",         "Can't find",         "You need",
        "Ummm... there is no",  "You can't activate", "Attack who",
        " You are in a combat",
    };
    return refusals;
}

// Each refused line, as "typed line -> answer". The game echoes what is typed
// after the prompt " > ", so the last such line is the one being answered.
inline std::vector<std::string> RefusedLines(const std::string& output) {
    std::vector<std::string> refused;
    std::istringstream lines(output);
    std::string typed;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(" > ", 0) == 0) {
            typed = line.substr(3);
        }
        for (const std::string& refusal : Refusals()) {
            if (line.find(refusal) != std::string::npos) {
                refused.push_back(typed + " -> " + line);
                break;
            }
        }
    }
    return refused;
}

inline bool EndsWithConfirmedQuit(const std::string& output) {
    return output.ends_with(
        " Unsaved progress will be lost ! Are you really abandoning the ship ? [Y/N]\nY\n"
        "{exit 0}\n");
}

// The output of a whole game on a level of the repository, with the lines of
// a walkthrough of tests/; empty when the level was refused.
inline std::string PlayWalkthroughFile(const std::string& level, const std::string& walkthrough,
                                       bool keepOpening = false) {
    GameSession session(ReadLines(SourcePath("tests/" + walkthrough)));
    if (!session.Start(SourcePath(level), keepOpening)) {
        ADD_FAILURE() << level << " was refused:\n" << session.console.Output();
        return "";
    }
    session.Run();
    return session.console.Output();
}
