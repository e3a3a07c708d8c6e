#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// The level file's names: each element and attribute the game reads, and
// where it stands. The loader, the level tool's lines and warnings, and the
// generator spell the names through these constants; docs/level.xsd holds
// the same names, which a test keeps in step with the table below.
namespace levelfile {

inline constexpr const char* kLevel = "level";
inline constexpr const char* kPickables = "pickables";
inline constexpr const char* kPickable = "pickable";
inline constexpr const char* kSpecials = "specials";
inline constexpr const char* kSpecial = "special";
inline constexpr const char* kFriendlies = "friendlies";
inline constexpr const char* kFriendly = "friendly";
inline constexpr const char* kRooms = "rooms";
inline constexpr const char* kRoom = "room";
inline constexpr const char* kName = "name";
inline constexpr const char* kDescription = "description";
inline constexpr const char* kDamage = "damage";
inline constexpr const char* kHealth = "health";
inline constexpr const char* kReward = "reward";
inline constexpr const char* kDialog = "dialog";
inline constexpr const char* kStartRoom = "startRoom";
inline constexpr const char* kAction = "action";
inline constexpr const char* kLocked = "locked";
inline constexpr const char* kKeycard = "keycard";
inline constexpr const char* kObject = "object";
inline constexpr const char* kEnemies = "enemies";
inline constexpr const char* kEnemy = "enemy";
inline constexpr const char* kWaypoint = "waypoint";
// The story section (world/StoryReader.cpp).
inline constexpr const char* kStory = "story";
inline constexpr const char* kOpening = "opening";
inline constexpr const char* kText = "text";
inline constexpr const char* kRoles = "roles";
inline constexpr const char* kStartingWeapon = "startingWeapon";
inline constexpr const char* kHealingItem = "healingItem";
inline constexpr const char* kGrenade = "grenade";
inline constexpr const char* kSwapWeapon = "swapWeapon";
inline constexpr const char* kHackingTool = "hackingTool";
inline constexpr const char* kConsoleNeeds = "consoleNeeds";
inline constexpr const char* kWakeRoom = "wakeRoom";
inline constexpr const char* kSteps = "steps";
inline constexpr const char* kStep = "step";
inline constexpr const char* kTakes = "takes";
inline constexpr const char* kActivated = "activated";
inline constexpr const char* kGives = "gives";
inline constexpr const char* kEndsStory = "endsStory";
inline constexpr const char* kFirstTalks = "firstTalks";
inline constexpr const char* kStrengthens = "strengthens";
inline constexpr const char* kWields = "wields";
inline constexpr const char* kEnding = "ending";
inline constexpr const char* kTitle = "title";
inline constexpr const char* kCredits = "credits";
// Attributes that are no element's name.
inline constexpr const char* kType = "type";
inline constexpr const char* kDirection = "direction";
inline constexpr const char* kHeals = "heals";
inline constexpr const char* kConsole = "console";
inline constexpr const char* kCharacter = "character";
inline constexpr const char* kBonus = "bonus";

// The item types, the values of <pickable type="...">; world/Object.cpp
// ties each to its kind of item.
inline constexpr const char* kWeaponType = "weapon";
inline constexpr const char* kFirstAidType = "firstAid";
inline constexpr const char* kElectronicType = "electronic";
inline constexpr const char* kSpecialType = "special";

// The words of a text the game tells apart: exactly "Yes" in <locked> locks
// the room ("No" is the word for open, though any other text leaves it open).
inline constexpr const char* kYes = "Yes";
inline constexpr const char* kNo = "No";
// The room a way leads to when its text is empty: the way leads nowhere.
inline constexpr std::string_view kNowhere = "null";

// Each element of the format in one place of the document. The same name may
// stand in several places (<room> in <rooms>, and a way <room> in
// <waypoint>), each its own element here.
enum class Element : std::uint8_t {
    Document,  // not an element: the parent of <level>
    Level,
    Items,
    Item,
    ItemName,
    ItemDescription,
    ItemDamage,
    ItemHealth,
    Consoles,
    Console,
    ConsoleName,
    ConsoleDescription,
    Characters,
    Character,
    CharacterName,
    CharacterReward,
    CharacterDialog,
    CharacterDescription,
    Rooms,
    Room,
    RoomStart,
    RoomDescription,
    RoomAction,
    RoomLocked,
    RoomKeycard,
    RoomItems,
    RoomItem,
    RoomConsole,
    RoomRobots,
    RoomRobot,
    RoomWays,
    Way,
    RoomCharacters,
    RoomCharacter,
    Story,
    Opening,
    OpeningText,
    Roles,
    StartingWeapon,
    HealingItem,
    Grenade,
    SwapWeapon,
    HackingTool,
    ConsoleNeeds,
    WakeRoom,
    Steps,
    Step,
    StepTakes,
    StepActivated,
    StepGives,
    StepText,
    StepEndsStory,
    FirstTalks,
    FirstTalkStrengthens,
    FirstTalkWields,
    Ending,
    EndingTitle,
    EndingCredits,
};

struct FormatElement {
    Element element;
    const char* name;
    Element parent;
};

struct FormatAttribute {
    Element element;
    const char* name;
};

// Every element, in the order of Element; the document's own row first.
std::span<const FormatElement> Elements();
// Every attribute, with the element it belongs to.
std::span<const FormatAttribute> Attributes();

const FormatElement& ElementOf(Element element);
// The element of that name in the parent, exactly as written (<Room> is not
// <room>); none when the format has no such element there.
const FormatElement* FindChild(Element parent, std::string_view name);
std::vector<const FormatElement*> ChildrenOf(Element parent);
// Whether the element has an attribute of that name, exactly as written.
bool HasAttribute(Element element, std::string_view name);
std::vector<const FormatAttribute*> AttributesOf(Element element);

}  // namespace levelfile
