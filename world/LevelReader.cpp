// The one walk over a level document: it checks each element and, given a
// World, fills the World with it in the same step. Start-up, the level tool
// and the tests all load through here; the fuzzers and the level tool also
// check through here without a World.
#include <tinyxml2.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "world/Enemy.h"
#include "world/Integer.h"
#include "world/LevelCheck.h"
#include "world/LevelDiagnostics.h"
#include "world/LevelFormat.h"
#include "world/Player.h"
#include "world/StoryReader.h"
#include "world/Vocabulary.h"
#include "world/World.h"
#include "world/XmlWalk.h"

using tinyxml2::XMLElement;

namespace {

using namespace levelfile;

// Reads one level document; collects problems instead of stopping at the first.
// With a World it loads each element as soon as it has found it right, as
// long as it has found nothing wrong: when problems come back, the World
// holds a part of the level and is not to be played.
//
// A large station has hundreds of thousands of elements and, as a rule, no
// problem at all: so texts are looked at where they lie in the document,
// never copied, and a message is only put together (by the `what` callables)
// when there is a problem to report.
class LevelReader {
public:
    // The level is the document's root element (nothing when it has none).
    // Given a list for them, it also notes what the game reads otherwise
    // than an author may think (world/LevelCheck.h).
    LevelReader(const XMLElement* levelGiven, World* worldGiven,
                std::vector<LevelProblem>* warningsGiven)
        : level(levelGiven), world(worldGiven), warnings(warningsGiven) {}

    std::vector<LevelProblem> Read() {
        if (level == nullptr) {
            Report(0, "the file has no <level> element");
            return problems;
        }
        if (std::string(level->Name()) != kLevel) {
            Report(level, "the root element is " + Tag(level->Name()) + ", not <level>");
            return problems;
        }
        // Items before rooms, so that the player met at the start room finds
        // the rifle; friendlies before rooms, so that a room may name any.
        ForEachChildOfFirst(level, kPickables, kPickable, [&](auto* e) { ReadItem(e); });
        ForEachChildOfFirst(level, kSpecials, kSpecial, [&](auto* e) { ReadSpecial(e); });
        ForEachChildOfFirst(level, kFriendlies, kFriendly, [&](auto* e) { ReadFriendly(e); });
        // The story before the rooms, so that the player met at the start
        // room is given the story's starting weapon; its problems after the
        // rooms', in the order of the file.
        std::vector<LevelProblem> storyProblems;
        ReadStorySection(storyProblems);
        if (world != nullptr) {
            // The table of rooms is made once at its size, not grown.
            std::size_t rooms = 0;
            ForEachChildOfFirst(level, kRooms, kRoom, [&](auto*) { ++rooms; });
            world->rooms.reserve(world->rooms.size() + rooms);
        }
        ForEachChildOfFirst(level, kRooms, kRoom, [&](auto* e) { ReadRoom(e); });
        if (world != nullptr) {
            world->rooms.Seal();
        }
        problems.insert(problems.end(), storyProblems.begin(), storyProblems.end());
        if (story.wakeRoom != nullptr) {
            CheckWakeRoom(
                story, [&](std::string_view) { return wakeRoomFound; }, problems);
        }
        CheckRulesOfTheGame(level);
        return problems;
    }

private:
    struct ItemDefinition {
        const ItemKindEntry* kind = nullptr;
        const XMLElement* element = nullptr;
    };
    struct FriendlyDefinition {
        std::string_view reward;
        const XMLElement* rewardElement = nullptr;  // or the character's, without one
    };

    // Names and types point into the document, which outlives the reader.
    const XMLElement* level;
    World* world;
    std::vector<LevelProblem>* warnings;
    std::vector<LevelProblem> problems;
    std::unordered_map<std::string_view, ItemDefinition> items;
    std::unordered_set<std::string_view> specials;
    std::unordered_map<std::string_view, FriendlyDefinition> friendlies;
    bool hasStartRoom = false;
    // The level's story as read, or the default story when it has none.
    StoryReading story{quest::DefaultStory()};
    bool ownStory = false;
    // Whether a room of the story's wake room's name was read.
    bool wakeRoomFound = false;

    void ReadStorySection(std::vector<LevelProblem>& storyProblems) {
        const XMLElement* section = level->FirstChildElement(kStory);
        if (section == nullptr) {
            return;
        }
        ownStory = true;
        LevelIndex index{
            [&](std::string_view item) {
                auto found = items.find(item);
                return found == items.end() ? nullptr : found->second.kind;
            },
            [&](std::string_view console) { return specials.contains(console); },
            [&](std::string_view character) { return friendlies.contains(character); }};
        story = ReadStory(section, index, storyProblems);
        if (world != nullptr && problems.empty() && storyProblems.empty()) {
            world->story = story.story;
        }
    }

    // Whether the element just checked goes into the World.
    bool Loading() const { return world != nullptr && problems.empty(); }

    void Report(int line, std::string message) { problems.push_back({line, std::move(message)}); }
    void Report(const XMLElement* element, std::string message) {
        problems.push_back(ProblemAt(element, std::move(message)));
    }
    void Warn(const XMLElement* element, std::string message) {
        warnings->push_back(ProblemAt(element, std::move(message)));
    }

    // What a message calls the thing a section element defines: its kind and
    // name when it has one ("room \"Hangar\""), else its tag ("<room>").
    struct Owner {
        const char* kind;
        const char* element;
        std::optional<std::string_view> name;

        std::string Text() const {
            if (!name) {
                return Tag(element);
            }
            std::string text = kind;
            text += " \"";
            text += *name;
            text += '"';
            return text;
        }
    };

    // Numbers read as far as their digits go: "0x1F" is 0, "1,000" is 1.
    template <typename What>
    void WarnOfTextAfterDigits(const XMLElement* element, const char* text, std::int32_t value,
                               What what) {
        if (warnings != nullptr && HasTextAfterDigits(text)) {
            Warn(element, what() + " is " + Quoted(Escaped(text)) + ", which the game counts as " +
                              std::to_string(value));
        }
    }

    void WarnOfControlCharacters(const XMLElement* element, const Owner& owner) {
        if (warnings != nullptr && owner.name && HasControlCharacter(*owner.name)) {
            Warn(element, std::string(owner.kind) + " " + Quoted(Escaped(*owner.name)) +
                              " has a control character in its name");
        }
    }

    // The attribute's value, or nothing (reported) when it is missing or empty.
    // what() names the element in the message.
    template <typename What>
    std::optional<std::string_view> RequireAttribute(const XMLElement* element, const char* name,
                                                     What what) {
        const char* value = element->Attribute(name);
        if (value == nullptr || *value == '\0') {
            Report(element, what() + " needs a non-empty " + name + " attribute");
            return std::nullopt;
        }
        return std::string_view(value);
    }
    std::optional<std::string_view> RequireAttribute(const XMLElement* element, const char* name) {
        return RequireAttribute(element, name, [&] { return Tag(element->Name()); });
    }

    // The text of an element that must carry one; what() names it in the message.
    // A text of white space only is as good as none: no name or count is blank.
    template <typename What>
    const char* RequireText(const XMLElement* element, What what) {
        const char* text = element->GetText();
        if (text == nullptr || *text == '\0') {
            Report(element, what() + " is empty");
            return nullptr;
        }
        const char* character = text;
        while (*character != '\0' && IsSpace(*character)) {
            ++character;
        }
        if (*character == '\0') {
            Report(element, what() + " holds only white space");
            return nullptr;
        }
        return text;
    }

    // The text of the first child of that name; reported when missing or empty.
    const char* RequireChildText(const XMLElement* parent, const char* childName,
                                 const Owner& owner) {
        return RequireChildText(parent, parent->FirstChildElement(childName), childName, owner);
    }
    // The same, the child already found.
    const char* RequireChildText(const XMLElement* parent, const XMLElement* child,
                                 const char* childName, const Owner& owner) {
        if (child == nullptr) {
            Report(parent, owner.Text() + " has no " + Tag(childName));
            return nullptr;
        }
        return RequireText(child, [&] { return Tag(childName) + " of " + owner.Text(); });
    }

    // The text of the child when there is one.
    const char* OptionalChildText(const XMLElement* child, const char* childName,
                                  const Owner& owner) {
        return child == nullptr
                   ? nullptr
                   : RequireText(child, [&] { return Tag(childName) + " of " + owner.Text(); });
    }

    template <typename What>
    std::optional<std::int32_t> RequireInteger(const XMLElement* element, What what) {
        const char* text = RequireText(element, what);
        if (text == nullptr) {
            return std::nullopt;
        }
        std::optional<std::int32_t> value = ParseInteger(text);
        if (!value) {
            Report(element, what() +
                                " must be a whole number from -2147483648 to 2147483647, not " +
                                Quoted(text));
        } else {
            WarnOfTextAfterDigits(element, text, *value, what);
        }
        return value;
    }

    void CheckOptionalInteger(const XMLElement* parent, const char* childName, const Owner& owner) {
        if (const XMLElement* child = parent->FirstChildElement(childName)) {
            RequireInteger(child, [&] { return Tag(childName) + " of " + owner.Text(); });
        }
    }

    static std::optional<std::string_view> ViewOf(const char* text) {
        return text == nullptr ? std::nullopt : std::optional<std::string_view>(text);
    }

    void ReadItem(const XMLElement* element) {
        std::optional<std::string_view> type = RequireAttribute(element, kType);
        if (!type) {
            return;
        }
        const ItemKindEntry* kind = FindItemKind(*type);
        if (kind == nullptr) {
            return;  // Items of unknown kinds are left out of the catalogue.
        }
        Owner owner{"item", kPickable, std::nullopt};
        owner.name = ViewOf(RequireChildText(element, kName, {"", kPickable, std::nullopt}));
        WarnOfControlCharacters(element->FirstChildElement(kName), owner);
        const char* description =
            OptionalChildText(element->FirstChildElement(kDescription), kDescription, owner);
        if (kind->kind == ItemKind::Weapon) {
            CheckOptionalInteger(element, kDamage, owner);
        } else if (kind->kind == ItemKind::FirstAid) {
            // Read by no rule, but a level that gives it must give a number.
            CheckOptionalInteger(element, kHealth, owner);
        }
        if (owner.name) {
            items[*owner.name] = {kind, element};
        }
        if (Loading()) {
            LoadItem(element, *kind, *owner.name, description);
        }
    }

    void LoadItem(const XMLElement* element, const ItemKindEntry& kind, std::string_view name,
                  const char* description) {
        std::unique_ptr<Object> item = kind.make();
        item->LoadProperties(element, item.get());
        item->name = name;
        if (description != nullptr) {
            item->description = description;
        }
        world->pickables[std::string(name)] = world->Keep(std::move(item));
    }

    void ReadSpecial(const XMLElement* element) {
        Owner owner{"console", kSpecial, std::nullopt};
        owner.name = ViewOf(RequireChildText(element, kName, {"", kSpecial, std::nullopt}));
        WarnOfControlCharacters(element->FirstChildElement(kName), owner);
        const char* description = RequireChildText(element, kDescription, owner);
        if (owner.name) {
            specials.insert(*owner.name);
        }
        if (Loading()) {
            auto special = std::make_unique<Special>();
            special->name = *owner.name;
            special->description = description;
            world->specials[special->name] = special.get();
            world->Keep(std::move(special));
        }
    }

    void ReadFriendly(const XMLElement* element) {
        Owner owner{"character", kFriendly, std::nullopt};
        owner.name = ViewOf(RequireChildText(element, kName, {"", kFriendly, std::nullopt}));
        WarnOfControlCharacters(element->FirstChildElement(kName), owner);
        std::optional<std::string_view> reward = ViewOf(RequireChildText(element, kReward, owner));
        const char* dialog = RequireChildText(element, kDialog, owner);
        const char* description = RequireChildText(element, kDescription, owner);
        if (owner.name) {
            const XMLElement* rewardElement = element->FirstChildElement(kReward);
            friendlies[*owner.name] = {reward.value_or(""),
                                       rewardElement ? rewardElement : element};
        }
        if (Loading()) {
            auto friendly = std::make_unique<Friendly>();
            friendly->name = *owner.name;
            friendly->reward = *reward;
            friendly->dialog = dialog;
            friendly->description = description;
            world->friendlies[friendly->name] = friendly.get();
            world->Keep(std::move(friendly));
        }
    }

    // Each element of the room is checked and, while loading, put into the
    // room record in the same step; the room joins the World at the end when
    // nothing was wrong.
    void ReadRoom(const XMLElement* element) {
        Owner owner{"room", kRoom, RequireAttribute(element, kName)};
        wakeRoomFound = wakeRoomFound || (owner.name && *owner.name == story.story.roles.wakeRoom);
        WarnOfControlCharacters(element, owner);
        Room* room = Loading() ? world->NewRoom() : nullptr;
        RoomElements elements(element);
        hasStartRoom = hasStartRoom || elements.startRoom != nullptr;
        const char* description =
            RequireChildText(element, elements.description, kDescription, owner);
        const char* action = RequireChildText(element, elements.action, kAction, owner);
        const char* locked = RequireChildText(element, elements.locked, kLocked, owner);
        const char* keycard = OptionalChildText(elements.keycard, kKeycard, owner);
        if (locked != nullptr && std::strcmp(locked, kYes) == 0) {
            CheckKeycard(element, elements.keycard, owner, keycard);
        }
        ReadRoomItems(elements.pickables, owner, room);
        const char* special = OptionalChildText(elements.special, kSpecial, owner);
        if (special != nullptr && !specials.contains(special)) {
            Report(elements.special, owner.Text() + " has the console " + Quoted(special) +
                                         ", which the level's <specials> do not define");
        }
        ReadRoomRobots(elements.enemies, owner, room);
        ReadRoomWays(elements.waypoint, owner, room);
        ReadRoomFriendlies(elements.friendlies, owner, room);
        if (room != nullptr && Loading()) {
            LoadRoom(*room, {*owner.name, description, action, locked, keycard, special,
                             elements.startRoom != nullptr});
        }
    }

    // What a room found right puts into its record: texts that the World keeps.
    struct RoomTexts {
        std::string_view name;
        const char* description;
        const char* action;
        const char* locked;
        const char* keycard;  // or null
        const char* special;  // or null
        bool start;
    };

    void LoadRoom(Room& room, const RoomTexts& texts) {
        room.name = world->KeepText(texts.name);
        room.description = world->KeepText(texts.description);
        room.action = world->KeepText(texts.action);
        room.locked = std::strcmp(texts.locked, kYes) == 0;
        if (texts.keycard != nullptr) {
            room.keycard = world->KeepText(texts.keycard);
        }
        if (texts.special != nullptr) {
            room.specials[texts.special] = 1;
        }
        if (texts.start) {
            Player& player = Player::GetInstance();
            player.startRoom = &room;
            player.currentRoom = &room;
        }
        world->rooms.Append(room.name, &room);
    }

    void CheckKeycard(const XMLElement* room, const XMLElement* keycardElement, const Owner& owner,
                      const char* keycard) {
        if (keycardElement == nullptr) {
            Report(room, "locked " + owner.Text() + " has no <keycard> to open it");
        } else if (keycard != nullptr && !items.contains(keycard)) {
            Report(keycardElement, "the key card " + Quoted(keycard) + " of locked " +
                                       owner.Text() + " is no item of the level");
        }
    }

    // The room record is filled while it is given and nothing is wrong.
    bool Filling(const Room* room) const { return room != nullptr && problems.empty(); }

    void ReadRoomItems(const XMLElement* section, const Owner& owner, Room* room) {
        ForEachChild(section, kObject, [&](const XMLElement* object) {
            std::optional<std::string_view> name =
                RequireAttribute(object, kName, [&] { return "<object> in " + owner.Text(); });
            RequireInteger(object, [&] {
                return "the count of " +
                       (name ? "item " + Quoted(std::string(*name)) : Tag(kObject)) + " in " +
                       owner.Text();
            });
            if (name && !items.contains(*name)) {
                Report(object, owner.Text() + " holds the item " + Quoted(std::string(*name)) +
                                   ", which the level's <pickables> do not define");
            }
            if (Filling(room)) {
                // Whatever number the level gives, one copy lies here.
                room->pickables.Append(*name, 1);
            }
        });
        if (room != nullptr) {
            room->pickables.Seal();
        }
    }

    void ReadRoomRobots(const XMLElement* section, const Owner& owner, Room* room) {
        std::int64_t robotsInRoom = 0;
        ForEachChild(section, kEnemy, [&](const XMLElement* enemy) {
            std::optional<std::string_view> kind =
                RequireAttribute(enemy, kType, [&] { return "<enemy> in " + owner.Text(); });
            if (kind && !IsEnemyKind(std::string(*kind))) {
                Report(enemy, "the robot kind " + Quoted(std::string(*kind)) + " in " +
                                  owner.Text() +
                                  " is none of Android, Dreadbot, Ingenoid and Mortroid");
            }
            auto robots = [&] {
                return kind ? Quoted(std::string(*kind)) + " robots" : Tag(kEnemy);
            };
            std::optional<std::int32_t> count = RequireInteger(
                enemy, [&] { return "the count of " + robots() + " in " + owner.Text(); });
            if (!count || *count <= 0) {
                return;
            }
            bool wasWithinLimit = robotsInRoom <= rules::kMostRobotsInARoom;
            robotsInRoom += *count;
            if (wasWithinLimit && robotsInRoom > rules::kMostRobotsInARoom) {
                std::string inAll =
                    robotsInRoom == *count ? "" : ", " + std::to_string(robotsInRoom) + " in all";
                Report(enemy, owner.Text() + " asks for " + std::to_string(*count) + " " +
                                  robots() + inAll + "; at most " +
                                  std::to_string(rules::kMostRobotsInARoom) +
                                  " robots are allowed in one room");
            }
            if (Filling(room)) {
                room->enemies.Add(*CreateEnemy(std::string(*kind)),
                                  static_cast<std::size_t>(*count));
            }
        });
    }

    void ReadRoomWays(const XMLElement* section, const Owner& owner, Room* room) {
        ForEachChild(section, kRoom, [&](const XMLElement* way) {
            std::optional<std::string_view> direction = RequireAttribute(
                way, kDirection, [&] { return "the way <room> in <waypoint> of " + owner.Text(); });
            if (Filling(room)) {
                // Empty content (no text at all, or an empty CDATA section) is no way.
                const char* target = way->GetText();
                room->waypoints.Append(
                    world->KeepText(*direction),
                    target == nullptr || *target == '\0' ? kNowhere : world->KeepText(target));
            }
        });
        if (room != nullptr) {
            room->waypoints.Seal();
        }
    }

    void ReadRoomFriendlies(const XMLElement* section, const Owner& owner, Room* room) {
        ForEachChild(section, kFriendly, [&](const XMLElement* friendly) {
            std::optional<std::string_view> name =
                RequireAttribute(friendly, kName, [&] { return "<friendly> in " + owner.Text(); });
            if (name && !friendlies.contains(*name)) {
                Report(friendly, owner.Text() + " has the character " + Quoted(std::string(*name)) +
                                     ", whom the level's <friendlies> do not define");
            }
            if (Filling(room)) {
                room->friendlies.Append(*name, world->FindFriendly(std::string(*name)));
            }
        });
        if (room != nullptr) {
            room->friendlies.Seal();
        }
    }

    void CheckRulesOfTheGame(const XMLElement* levelElement) {
        if (!hasStartRoom) {
            Report(levelElement, "no room has <startRoom/>: the player has nowhere to start");
        }
        if (!ownStory) {
            // The story's own roles are checked where it names them.
            CheckDefaultWeapons(levelElement);
        }
        CheckWieldedRewards();
    }

    void CheckDefaultWeapons(const XMLElement* levelElement) {
        const quest::Roles& roles = story.story.roles;
        auto rifle = items.find(roles.startingWeapon);
        if (rifle == items.end()) {
            Report(levelElement, "there is no item " + Quoted(roles.startingWeapon) +
                                     " of type \"weapon\": the player starts with it");
        } else if (rifle->second.kind->kind != ItemKind::Weapon) {
            Report(rifle->second.element, "the item " + Quoted(roles.startingWeapon) +
                                              " must be of type \"weapon\", not " +
                                              Quoted(rifle->second.kind->type));
        }
        auto swap = items.find(roles.swapWeapon);
        if (swap != items.end() && swap->second.kind->kind != ItemKind::Weapon) {
            Report(swap->second.element, "the item " + Quoted(roles.swapWeapon) +
                                             " must be of type \"weapon\", not " +
                                             Quoted(swap->second.kind->type));
        }
    }

    // A first talk that puts the reward in the player's hands needs a weapon.
    void CheckWieldedRewards() {
        for (const quest::FirstTalk& rule : story.story.firstTalks) {
            if (rule.effect != quest::FirstTalkEffect::kWieldsReward) {
                continue;
            }
            auto character = friendlies.find(rule.character);
            if (character == friendlies.end()) {
                continue;
            }
            auto reward = items.find(character->second.reward);
            if (reward != items.end() && reward->second.kind->kind != ItemKind::Weapon) {
                Report(character->second.rewardElement,
                       "the reward " + Quoted(std::string(character->second.reward)) +
                           " of character " + Quoted(rule.character) +
                           " must be of type \"weapon\", not " + Quoted(reward->second.kind->type));
            }
        }
    }
};

}  // namespace

std::vector<LevelProblem> CheckLevel(const tinyxml2::XMLDocument& document,
                                     std::vector<LevelProblem>* warnings) {
    return LevelReader(document.RootElement(), nullptr, warnings).Read();
}

std::vector<LevelProblem> World::LoadLevel(const XMLElement* level) {
    textsInPlace = false;
    return LevelReader(level, this, nullptr).Read();
}

std::vector<LevelProblem> World::LoadLevel(std::unique_ptr<tinyxml2::XMLDocument> level) {
    const XMLElement* root = level->RootElement();
    documents.push_back(std::move(level));
    textsInPlace = true;
    std::vector<LevelProblem> problems = LevelReader(root, this, nullptr).Read();
    textsInPlace = false;
    return problems;
}
