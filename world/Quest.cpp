#include "world/Quest.h"

#include <algorithm>

#include "world/Object.h"
#include "world/Player.h"
#include "world/World.h"

namespace quest {

bool NeedsItem(const Step& step, std::string_view item) {
    bool needed = false;
    ForEachNeed(
        step, [&](const char* taken) { needed = needed || item == taken; },
        [&](const char*, const char* switchesOn) {
            needed = needed || (switchesOn != nullptr && item == switchesOn);
        });
    return needed;
}

const Step* StepTaking(std::string_view item) {
    auto step = std::find_if(kSteps.begin(), kSteps.end(), [&](const Step& one) {
        return std::any_of(one.itemsTaken.begin(), one.itemsTaken.end(),
                           [&](const char* taken) { return item == taken; });
    });
    return step == kSteps.end() ? nullptr : &*step;
}

bool IsActivated(const std::string& console) {
    const Special* special = World::GetInstance().FindSpecial(console);
    return special != nullptr && special->activated;
}

bool StepReady(const Player& player, const Step& step) {
    return std::all_of(step.itemsTaken.begin(), step.itemsTaken.end(),
                       [&](const char* item) { return player.FindItem(item) != nullptr; }) &&
           std::all_of(step.consolesActivated.begin(), step.consolesActivated.end(),
                       [](const char* console) { return IsActivated(console); });
}

}  // namespace quest
