#pragma once

#include <string>
#include <vector>

#include "world/Quest.h"
#include "world/Vocabulary.h"

// How the level tool's messages speak of a step of the quest.
struct StepWording {
    const char* character;
    // The item the step hands out; the wording is the step's only when it gives this.
    const char* item;
    // The character, as a sentence names it: "the Captain".
    const char* who;
    // What the step hands out: "the key card".
    const char* gift;
    // What a level without the character loses.
    const char* withoutCharacter;
    // What a level without the item given loses.
    const char* withoutGift;
};

inline constexpr StepWording kStepWordings[] = {
    {quest::kAmbro, quest::kHackDex, quest::kAmbro, "the HackDex", "no one hands out the HackDex",
     "no robot can be hacked"},
    {quest::kCaptain, quest::kKeyCard, "the Captain", "the key card",
     "no one hands out the key card \"Key Card NavDeck\"", "the Captain's key card opens nothing"},
};

// The wording of the step; its plain names when the table has none.
StepWording WordingOf(const quest::Step& step);

// How a message names a step of the quest, e.g. `the step of Ambro (bring
// "Battery Pack", "Base Module", "ZigBee Module" and "IC Chip", get "HackDex")`.
std::string StepName(const quest::Step& step);

// A list as a message words it: "7", "7 and 24", "7, 24 and 30".
std::string ListOf(const std::vector<std::string>& parts);
