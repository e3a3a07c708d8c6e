#pragma once

#include <string>

#include "world/Story.h"

// Generated stations that tell a story of their own.

// The generated level with the default story's things renamed everywhere
// (characters, items, consoles, the Med Bay and the Nav Deck) and a <story>
// section that gives them their parts, with an opening and ending of its own.
// Given a number of steps, the story is lengthened to it (LongStory).
std::string WithOwnStory(const std::string& level, int steps = 0);

// The story of WithOwnStory, for a level whose things it names.
quest::Story OwnStory();

// The level's story, lengthened to the number of steps given: after the
// story's own steps (the last of which ends it, so it comes last), each
// further character of the level asks for a console of the level to be
// switched on. Fewer steps when the level has fewer characters.
quest::Story LongStory(const std::string& level, const quest::Story& story, int steps);
