#pragma once

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "world/Vocabulary.h"

class Player;

// The quest as data: who waits for what, and what they give. Talk plays it;
// the level check, the autopilot and the generator read it to know what a
// level must hold and what the player can reach.
namespace quest {

// One character's rule, applied at every talk until the step is done: once
// the player carries all the items and all the consoles are activated, the
// items are taken, the item given is handed over and the text is printed.
struct Step {
    const char* character;
    // Taken from the inventory, in this order, when the step is done.
    std::span<const char* const> itemsTaken;
    std::span<const char* const> consolesActivated;
    // Handed over when the step is done; none when null.
    const char* itemGiven;
    // Whether the item is handed over before the text is printed, or after.
    bool givesBeforeSpeaking;
    const char* text;
    // The ending plays after the text. Such a step is never done: every
    // later talk plays it again.
    bool endsGame;
};

inline constexpr std::array<const char*, 4> kAmbroParts = {kBatteryPack, kBaseModule, kZigBeeModule,
                                                           kIcChip};
inline constexpr std::array<const char*, 4> kCaptainConsoles = {
    kLeftThruster, kRightThruster, kBlastDoorConsole, kQuantumCoreConsole};
inline constexpr std::array<const char*, 1> kNavOfficerConsoles = {kNavigationConsole};

// In the order the game tests them; at most one step belongs to a character.
inline constexpr std::array<Step, 3> kSteps = {{
    {kAmbro,
     kAmbroParts,
     {},
     kHackDex,
     true,
     " \n Here is the HackDex as I promised. Hacked enemies won't attack you. You can only hack "
     "the Dreadbots or Mortroids with it.",
     false},
    {kCaptain,
     {},
     kCaptainConsoles,
     kKeyCard,
     false,
     " \n Good ! You have activated them. Ambro had revoked the access card to Nav Deck. Here is "
     "the new key card to Nav Deck. \nGo to Nav Deck and enable shields and naviagtion systems. ",
     false},
    {kNavOfficer,
     {},
     kNavOfficerConsoles,
     nullptr,
     false,
     "\nYou did it ! We have regained the ship's navigation controls. We are being re-routed to "
     "safe location.\nThank you for helping us ! Captain sends his regards. ",
     true},
}};

// What the first talk to a character does besides handing over its reward.
enum class FirstTalkEffect {
    kStrengthensWeapon,  // the weapon in use does rules::kItSpecialistBonus more damage
    kWieldsReward,       // the reward becomes the weapon in use
};

struct FirstTalk {
    const char* character;
    FirstTalkEffect effect;
};

inline constexpr std::array<FirstTalk, 2> kFirstTalks = {{
    {kItSpecialist, FirstTalkEffect::kStrengthensWeapon},
    {kGuardCommander, FirstTalkEffect::kWieldsReward},
}};

// A console that switches on only while the player carries an item.
struct ConsoleLock {
    const char* console;
    const char* itemNeeded;
};

inline constexpr std::array<ConsoleLock, 1> kConsoleLocks = {{
    {kNavigationConsole, kNavController},
}};

// The step of this character; none when it has no quest rule.
inline const Step* StepOf(const std::string& character) {
    auto step = std::find_if(kSteps.begin(), kSteps.end(),
                             [&](const Step& one) { return character == one.character; });
    return step == kSteps.end() ? nullptr : &*step;
}

// The step whose talk plays the ending.
inline const Step& EndingStep() {
    return *std::find_if(kSteps.begin(), kSteps.end(),
                         [](const Step& one) { return one.endsGame; });
}

// The step that hands out this item; none when no step does.
inline const Step* StepGiving(const std::string& item) {
    auto step = std::find_if(kSteps.begin(), kSteps.end(), [&](const Step& one) {
        return one.itemGiven != nullptr && item == one.itemGiven;
    });
    return step == kSteps.end() ? nullptr : &*step;
}

// What the first talk to this character does besides the reward; none when nothing.
inline const FirstTalkEffect* FirstTalkEffectOf(const std::string& character) {
    auto rule = std::find_if(kFirstTalks.begin(), kFirstTalks.end(),
                             [&](const FirstTalk& one) { return character == one.character; });
    return rule == kFirstTalks.end() ? nullptr : &rule->effect;
}

// The item this console needs to be carried to switch on; none when it needs none.
inline const char* ItemToActivate(const std::string& console) {
    auto lock = std::find_if(kConsoleLocks.begin(), kConsoleLocks.end(),
                             [&](const ConsoleLock& one) { return console == one.console; });
    return lock == kConsoleLocks.end() ? nullptr : lock->itemNeeded;
}

// What a step waits for, in order: each item it takes (onItem(item)), then
// each console to be activated with the item that switches it on, or null
// when it needs none (onConsole(console, item)).
template <typename OnItem, typename OnConsole>
void ForEachNeed(const Step& step, OnItem onItem, OnConsole onConsole) {
    for (const char* item : step.itemsTaken) {
        onItem(item);
    }
    for (const char* console : step.consolesActivated) {
        onConsole(console, ItemToActivate(console));
    }
}

// Whether the step needs the item carried: it takes the item, or one of its
// consoles switches on only while the item is carried.
bool NeedsItem(const Step& step, std::string_view item);

// The step that takes this item from the player; none when no step does.
const Step* StepTaking(std::string_view item);

// Whether the World's console of that name is switched on; false when the
// level has no such console.
bool IsActivated(const std::string& console);

// Whether talking to the step's character now does the step: the player
// carries all its items and all its consoles are activated.
bool StepReady(const Player& player, const Step& step);

}  // namespace quest
