#pragma once

#include <string>

#include "world/Story.h"

// The story as a level's <story> section, every part written out, indented
// for a place under <level>: what the game reads back is the same story.
std::string StoryXml(const quest::Story& story);

// The level's text with the story written in as its last section, before
// </level>; the text unchanged when it has no </level>.
std::string WithStory(const std::string& level, const quest::Story& story);
