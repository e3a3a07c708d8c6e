#pragma once

#include <string>

#include "tools/quill-level/Autopilot.h"

// Why the autopilot, in the game as it stands, finds nothing left to do: a
// fault of the level (kCannotWin) when the quest analysis finds the ending
// out of reach, or out of reach once the rooms of robots that nothing to be
// had can beat are left aside; else it gives up (kGaveUp).
struct StuckReason {
    WalkthroughVerdict verdict;
    std::string reason;
};

StuckReason WhyNothingIsLeftToDo();
