#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The level's story: its opening, the things that play the parts the rules
// know, the steps of its quest, the first talks and the ending. A level
// without a <story> section tells the default story (world/DefaultStory.cpp).
// The game, the level tool, the generator and the tests all read it from the
// World (World::story).
namespace quest {

// One character's rule, applied at every talk until the step is done: once
// the player carries all the items and all the consoles are activated, the
// items are taken, the item given is handed over and the text is printed.
struct Step {
    std::string character;
    // Taken from the inventory, in this order, when the step is done.
    std::vector<std::string> itemsTaken;
    std::vector<std::string> consolesActivated;
    // Handed over when the step is done; none when empty.
    std::string itemGiven;
    std::string text;
    // The ending plays after the text. Such a step is never done: every
    // later talk plays it again.
    bool endsGame = false;
    // Where the level writes the step; 0 for the default story.
    int line = 0;
};

// What the first talk to a character does besides handing over its reward.
enum class FirstTalkEffect {
    kStrengthensWeapon,  // the weapon in use does `bonus` more damage
    kWieldsReward,       // the reward becomes the weapon in use
};

struct FirstTalk {
    std::string character;
    FirstTalkEffect effect = FirstTalkEffect::kWieldsReward;
    std::int32_t bonus = 0;
};

// A console that switches on only while the player carries an item.
struct ConsoleLock {
    std::string console;
    std::string itemNeeded;
};

// The level's things that play the parts the rules know; an empty name: no
// thing plays that part.
struct Roles {
    std::string startingWeapon;
    std::string healingItem;
    std::int32_t healing = 0;
    std::string grenade;
    std::string swapWeapon;
    std::string hackingTool;
    std::vector<ConsoleLock> consoleLocks;
    // A knocked-out player wakes here once it was visited; else in the start room.
    std::string wakeRoom;
};

struct Ending {
    std::optional<std::string> title;
    std::optional<std::string> credits;
};

struct Story {
    // Printed at start, each followed by a line end.
    std::vector<std::string> opening;
    Roles roles;
    // In the order the game tests them; at most one step belongs to a character.
    std::vector<Step> steps;
    std::vector<FirstTalk> firstTalks;
    Ending ending;

    // The step of this character; none when it has no quest rule.
    const Step* StepOf(std::string_view character) const;
    // The first step whose talk plays the ending; none when no step ends the story.
    const Step* EndingStep() const;
    // The step that hands out this item; none when no step does.
    const Step* StepGiving(std::string_view item) const;
    // The step that takes this item from the player; none when no step does.
    const Step* StepTaking(std::string_view item) const;
    // What the first talk to this character does besides the reward; none when nothing.
    const FirstTalk* FirstTalkOf(std::string_view character) const;
    // The item this console needs to be carried to switch on; none when it needs none.
    const char* ItemToActivate(std::string_view console) const;
    // Whether the item plays one of the roles (the console locks' items included).
    bool PlaysARole(std::string_view item) const;
};

// The story the game tells when the level has none of its own.
const Story& DefaultStory();

}  // namespace quest
