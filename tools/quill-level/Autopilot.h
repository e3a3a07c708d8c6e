#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "world/Quest.h"

namespace tinyxml2 {
class XMLDocument;
}

enum class WalkthroughVerdict {
    kWon,
    // The level cannot be won: something it needs is nowhere, out of reach,
    // or behind a robot that nothing to be had can beat.
    kCannotWin,
    // The autopilot found no win, and no fault of the level either.
    kGaveUp,
};

struct WalkthroughOptions {
    // The autopilot gives up after typing this many commands; 0 for the
    // station's own budget, CommandBudget(rooms).
    int maxCommands = 0;
    // Where the game's own output goes, typed lines included; nowhere when null.
    std::ostream* gameOutput = nullptr;
};

struct WalkthroughResult {
    WalkthroughVerdict verdict = WalkthroughVerdict::kGaveUp;
    // Every line typed, in order, exactly as the game read it.
    std::vector<std::string> commands;
    // Why the ending was not reached, when it was not.
    std::string reason;
    // The steps of the quest that the level sets up (their character stands
    // in a room) and the win did without, in the quest's order.
    // Each as StepName words it (tools/quill-level/QuestWording.h).
    std::vector<std::string> skippedSteps;
};

// The commands the autopilot may type on a station of this many rooms: a
// walk across the station for each of a few dozen goals, and then some.
int CommandBudget(int rooms);

// Plays a checked level in the real game, in this process, through the real
// parser and rules: an autopilot reads the world's records, walks to each
// goal of the quest it can reach and types what a player would type, until
// the Nav Officer's ending plays, no goal is left within reach, or the bound
// on commands is reached. The game loads the level from the document that
// the check read from levelPath: the file is read once. Any game running in
// this process is forgotten before and after.
WalkthroughResult PlayWalkthrough(const std::string& levelPath, const tinyxml2::XMLDocument& level,
                                  const WalkthroughOptions& options = {});
