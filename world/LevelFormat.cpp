/*
 * Holds the shape of the level file as two constant tables, one of elements with their parents and
 * one of attributes, and answers lookups in them. Elements are told apart by place and not by
 * name, so a search by name also takes the parent. An Element leads straight to its row by index,
 * while the searches run through a table from the front. The spans, references and pointers handed
 * out lead into these tables, which last as long as the program.
 */
#include "world/LevelFormat.h"

#include <algorithm>
#include <iterator>

namespace levelfile {

namespace {

using enum Element;

// A row's index must equal the number of its Element, so a new element goes at the same place here
// and in the enum. Document names itself as its parent, which the searches for children have to
// allow for.
constexpr FormatElement kElements[] = {
    {Document, "", Document},
    {Level, kLevel, Document},
    {Items, kPickables, Level},
    {Item, kPickable, Items},
    {ItemName, kName, Item},
    {ItemDescription, kDescription, Item},
    {ItemDamage, kDamage, Item},
    {ItemHealth, kHealth, Item},
    {Consoles, kSpecials, Level},
    {Console, kSpecial, Consoles},
    {ConsoleName, kName, Console},
    {ConsoleDescription, kDescription, Console},
    {Characters, kFriendlies, Level},
    {Character, kFriendly, Characters},
    {CharacterName, kName, Character},
    {CharacterReward, kReward, Character},
    {CharacterDialog, kDialog, Character},
    {CharacterDescription, kDescription, Character},
    {Rooms, kRooms, Level},
    {Room, kRoom, Rooms},
    {RoomStart, kStartRoom, Room},
    {RoomDescription, kDescription, Room},
    {RoomAction, kAction, Room},
    {RoomLocked, kLocked, Room},
    {RoomKeycard, kKeycard, Room},
    {RoomItems, kPickables, Room},
    {RoomItem, kObject, RoomItems},
    {RoomConsole, kSpecial, Room},
    {RoomRobots, kEnemies, Room},
    {RoomRobot, kEnemy, RoomRobots},
    {RoomWays, kWaypoint, Room},
    {Way, kRoom, RoomWays},
    {RoomCharacters, kFriendlies, Room},
    {RoomCharacter, kFriendly, RoomCharacters},
    {Story, kStory, Level},
    {Opening, kOpening, Story},
    {OpeningText, kText, Opening},
    {Roles, kRoles, Story},
    {StartingWeapon, kStartingWeapon, Roles},
    {HealingItem, kHealingItem, Roles},
    {Grenade, kGrenade, Roles},
    {SwapWeapon, kSwapWeapon, Roles},
    {HackingTool, kHackingTool, Roles},
    {ConsoleNeeds, kConsoleNeeds, Roles},
    {WakeRoom, kWakeRoom, Roles},
    {Steps, kSteps, Story},
    {Step, kStep, Steps},
    {StepTakes, kTakes, Step},
    {StepActivated, kActivated, Step},
    {StepGives, kGives, Step},
    {StepText, kText, Step},
    {StepEndsStory, kEndsStory, Step},
    {FirstTalks, kFirstTalks, Story},
    {FirstTalkStrengthens, kStrengthens, FirstTalks},
    {FirstTalkWields, kWields, FirstTalks},
    {Ending, kEnding, Story},
    {EndingTitle, kTitle, Ending},
    {EndingCredits, kCredits, Ending},
};

// Evaluated at compile time by the static_assert below, so a row out of place stops the build
// instead of making ElementOf return another element's row.
constexpr bool InOrder() {
    for (std::size_t at = 0; at < std::size(kElements); ++at) {
        if (static_cast<std::size_t>(kElements[at].element) != at) {
            return false;
        }
    }
    return true;
}
static_assert(InOrder(), "each row of kElements stands at the place of its Element");

// These rows may stand in any order, since the lookups compare the element and never use the
// index.
constexpr FormatAttribute kAttributes[] = {
    {Item, kType},         {Room, kName},
    {RoomItem, kName},     {RoomRobot, kType},
    {Way, kDirection},     {RoomCharacter, kName},
    {HealingItem, kHeals}, {ConsoleNeeds, kConsole},
    {Step, kCharacter},    {FirstTalkStrengthens, kBonus},
};

}  // namespace

std::span<const FormatElement> Elements() {
    return kElements;
}

std::span<const FormatAttribute> Attributes() {
    return kAttributes;
}

const FormatElement& ElementOf(Element element) {
    return kElements[static_cast<std::size_t>(element)];
}

const FormatElement* FindChild(Element parent, std::string_view name) {
    // The search starts after the Document row, or an empty name under Document would find
    // Document itself. Names are unique within one parent, so the first match is the only one:
    // "room" gives Room under Rooms, Way under RoomWays and nullptr under Level.
    auto found = std::find_if(
        std::begin(kElements) + 1, std::end(kElements),
        [&](const FormatElement& one) { return one.parent == parent && name == one.name; });
    return found == std::end(kElements) ? nullptr : &*found;
}

std::vector<const FormatElement*> ChildrenOf(Element parent) {
    std::vector<const FormatElement*> children;
    // Without subspan(1) Document would be listed as its own child, and a walk down the tree from
    // it would never end.
    for (const FormatElement& one : std::span(kElements).subspan(1)) {
        if (one.parent == parent) {
            children.push_back(&one);
        }
    }
    return children;
}

bool HasAttribute(Element element, std::string_view name) {
    // Both parts must match: "name" is an attribute of Room but not of Item, whose name is a child
    // element.
    return std::any_of(
        std::begin(kAttributes), std::end(kAttributes),
        [&](const FormatAttribute& one) { return one.element == element && name == one.name; });
}

std::vector<const FormatAttribute*> AttributesOf(Element element) {
    std::vector<const FormatAttribute*> attributes;
    for (const FormatAttribute& one : kAttributes) {
        if (one.element == element) {
            attributes.push_back(&one);
        }
    }
    return attributes;
}

}  // namespace levelfile
