/*
 * Answers questions about a story by linear search: the lookups of records hand a test to FindIn,
 * which returns the address of the first match or nullptr. The pointers lead into the Story's own
 * vectors, so they hold only while the story lives and those vectors stay unchanged.
 */
#include "world/Story.h"

#include <algorithm>

namespace quest {

namespace {

template <typename Records, typename Test>
auto FindIn(const Records& records, Test test) -> decltype(&records.front()) {
    auto found = std::find_if(records.begin(), records.end(), test);
    return found == records.end() ? nullptr : &*found;
}

}  // namespace

const Step* Story::StepOf(std::string_view character) const {
    return FindIn(steps, [&](const Step& one) { return one.character == character; });
}

const Step* Story::EndingStep() const {
    return FindIn(steps, [](const Step& one) { return one.endsGame; });
}

const Step* Story::StepGiving(std::string_view item) const {
    // Without the empty test, asking for an empty item would find a step that gives nothing.
    return FindIn(steps,
                  [&](const Step& one) { return !one.itemGiven.empty() && one.itemGiven == item; });
}

const Step* Story::StepTaking(std::string_view item) const {
    return FindIn(steps, [&](const Step& one) {
        return std::find(one.itemsTaken.begin(), one.itemsTaken.end(), item) !=
               one.itemsTaken.end();
    });
}

const FirstTalk* Story::FirstTalkOf(std::string_view character) const {
    return FindIn(firstTalks, [&](const FirstTalk& one) { return one.character == character; });
}

const char* Story::ItemToActivate(std::string_view console) const {
    const ConsoleLock* lock =
        FindIn(roles.consoleLocks, [&](const ConsoleLock& one) { return one.console == console; });
    // Of two locks on one console, the first decides.
    return lock == nullptr ? nullptr : lock->itemNeeded.c_str();
}

bool Story::PlaysARole(std::string_view item) const {
    // A part that no thing plays has an empty name, so without this test an empty item would match
    // it.
    if (item.empty()) {
        return false;
    }
    for (const std::string* role : {&roles.startingWeapon, &roles.healingItem, &roles.grenade,
                                    &roles.swapWeapon, &roles.hackingTool}) {
        if (*role == item) {
            return true;
        }
    }
    return std::any_of(roles.consoleLocks.begin(), roles.consoleLocks.end(),
                       [&](const ConsoleLock& one) { return one.itemNeeded == item; });
}

}  // namespace quest
