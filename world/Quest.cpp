/*
 * Tells from the loaded story, the World's consoles and the player's inventory what a step needs
 * and whether it can be done now.
 */
#include "world/Quest.h"

#include <algorithm>

#include "world/Object.h"
#include "world/Player.h"
#include "world/World.h"

namespace quest {

const Story& TheStory() {
    return World::GetInstance().story;
}

bool NeedsItem(const Step& step, std::string_view item) {
    bool needed = false;
    // ForEachNeed cannot stop early, so an earlier match is carried along with "or".
    ForEachNeed(
        step, [&](const std::string& taken) { needed = needed || item == taken; },
        [&](const std::string&, const char* switchesOn) {
            // Null must be ruled out first: comparing a string_view with a null pointer is
            // undefined.
            needed = needed || (switchesOn != nullptr && item == switchesOn);
        });
    return needed;
}

bool IsActivated(const std::string& console) {
    const Special* special = World::GetInstance().FindSpecial(console);
    return special != nullptr && special->activated;
}

// A step without needs is ready at once, since all_of holds for an empty list.
bool StepReady(const Player& player, const Step& step) {
    return std::all_of(step.itemsTaken.begin(), step.itemsTaken.end(),
                       [&](const std::string& item) { return player.FindItem(item) != nullptr; }) &&
           std::all_of(step.consolesActivated.begin(), step.consolesActivated.end(),
                       [](const std::string& console) { return IsActivated(console); });
}

}  // namespace quest
