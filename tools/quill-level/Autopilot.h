#pragma once

#include <ostream>
#include <string>
#include <vector>

struct WalkthroughOptions {
    // The autopilot gives up after typing this many commands.
    int maxCommands = 5000;
    // Where the game's own output goes, typed lines included; nowhere when null.
    std::ostream* gameOutput = nullptr;
};

struct WalkthroughResult {
    bool won = false;
    // Every line typed, in order, exactly as the game read it.
    std::vector<std::string> commands;
    // Why the ending was not reached, when it was not.
    std::string reason;
};

// Plays a checked level in the real game, in this process, through the real
// parser and rules: an autopilot reads the world's records, walks to each
// goal of the quest it can reach and types what a player would type, until
// the Nav Officer's ending plays, no goal is left within reach, or the bound
// on commands is reached. Any game running in this process is forgotten
// before and after.
WalkthroughResult PlayWalkthrough(const std::string& levelPath,
                                  const WalkthroughOptions& options = {});
