#pragma once

#include <vector>

#include "tools/levelgen/LevelWriter.h"

// The consoles, characters and items of the quest outside the Nav Deck, one
// to a room: the steps before the ending, the characters of a first talk,
// what switches a console on, and the items the fights call for.
struct QuestThings {
    std::vector<const char*> consoles;
    std::vector<const char*> characters;
    std::vector<const char*> items;
};

QuestThings WhatTheQuestNeeds();

// The items, characters and consoles of the quest, with their texts, in the
// order the level lists them.
struct QuestCatalogue {
    std::vector<Item> items;
    std::vector<Character> characters;
    std::vector<Console> consoles;
};

QuestCatalogue MakeQuestCatalogue();
