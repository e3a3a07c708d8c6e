#pragma once

#include <string>
#include <string_view>

#include "world/Story.h"

class Player;

// The quest as the rules play it: the World's story (world/Story.h), and what
// the player must have done for a step. Talk plays it; the level check, the
// autopilot and the generator read it to know what a level must hold and
// what the player can reach.
namespace quest {

// The story of the level loaded: its own, or the default story.
const Story& TheStory();

// What a step waits for, in order: each item it takes (onItem(item)), then
// each console to be activated with the item that switches it on, or null
// when it needs none (onConsole(console, item)).
template <typename OnItem, typename OnConsole>
void ForEachNeed(const Step& step, OnItem onItem, OnConsole onConsole) {
    for (const std::string& item : step.itemsTaken) {
        onItem(item);
    }
    for (const std::string& console : step.consolesActivated) {
        onConsole(console, TheStory().ItemToActivate(console));
    }
}

// Whether the step needs the item carried: it takes the item, or one of its
// consoles switches on only while the item is carried.
bool NeedsItem(const Step& step, std::string_view item);

// Whether the World's console of that name is switched on; false when the
// level has no such console.
bool IsActivated(const std::string& console);

// Whether talking to the step's character now does the step: the player
// carries all its items and all its consoles are activated.
bool StepReady(const Player& player, const Step& step);

}  // namespace quest
