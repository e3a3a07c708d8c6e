#include "world/LevelCheck.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "persistence/RegularFile.h"
#include "world/Enemy.h"
#include "world/Integer.h"
#include "world/LevelLoader.h"
#include "world/Vocabulary.h"
#include "world/XmlWalk.h"

using tinyxml2::XMLElement;

namespace {

std::string Tag(const std::string& name) {
    return "<" + name + ">";
}
std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Checks one level document; collects problems instead of stopping at the first.
//
// A large station has hundreds of thousands of elements and, as a rule, no
// problem at all: so texts are looked at where they lie in the document,
// never copied, and a message is only put together (by the `what` callables)
// when there is a problem to report.
class LevelChecker {
public:
    LevelChecker(const tinyxml2::XMLDocument& document, LevelLoader* loader)
        : document(document), loader(loader) {}

    std::vector<LevelProblem> Check() {
        const XMLElement* level = document.RootElement();
        if (level == nullptr) {
            Report(0, "the file has no <level> element");
            return problems;
        }
        if (std::string(level->Name()) != "level") {
            Report(level, "the root element is " + Tag(level->Name()) + ", not <level>");
            return problems;
        }
        ForEachChildOfFirst(level, "pickables", "pickable", [&](const XMLElement* item) {
            CheckItem(item);
            if (Loading()) {
                loader->LoadItem(item);
            }
        });
        ForEachChildOfFirst(level, "specials", "special", [&](const XMLElement* console) {
            CheckConsole(console);
            if (Loading()) {
                loader->LoadConsole(console);
            }
        });
        ForEachChildOfFirst(level, "friendlies", "friendly", [&](const XMLElement* character) {
            CheckCharacter(character);
            if (Loading()) {
                loader->LoadCharacter(character);
            }
        });
        ForEachChildOfFirst(level, "rooms", "room", [&](auto* e) { CheckRoom(e); });
        CheckRulesOfTheGame(level);
        if (Loading()) {
            loader->LoadKindRobots();
        }
        return problems;
    }

private:
    struct ItemDefinition {
        std::string_view type;
        int line = 0;
    };
    struct CharacterDefinition {
        std::string_view reward;
        int rewardLine = 0;
    };

    // Names and types point into the document, which outlives the checker.
    const tinyxml2::XMLDocument& document;
    LevelLoader* loader;
    std::vector<LevelProblem> problems;
    std::unordered_map<std::string_view, ItemDefinition> items;
    std::unordered_set<std::string_view> consoles;
    std::unordered_map<std::string_view, CharacterDefinition> characters;
    bool hasStartRoom = false;
    // The ways of the room being checked, handed to the loader; one vector
    // for every room, so that no room allocates its own.
    std::vector<RoomElements::Way> ways;

    // Whether the element just checked goes into the World.
    bool Loading() const { return loader != nullptr && problems.empty(); }

    void Report(int line, std::string message) { problems.push_back({line, std::move(message)}); }
    void Report(const XMLElement* element, std::string message) {
        Report(element->GetLineNum(), std::move(message));
    }

    // What a message calls the thing a section element defines: its kind and
    // name when it has one ("room \"Hangar\""), else its tag ("<room>").
    struct Owner {
        const char* kind;
        const char* tag;
        std::optional<std::string_view> name;

        std::string Text() const {
            if (!name) {
                return tag;
            }
            std::string text = kind;
            text += " \"";
            text += *name;
            text += '"';
            return text;
        }
    };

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

    void CheckItem(const XMLElement* element) {
        std::optional<std::string_view> type = RequireAttribute(element, "type");
        if (!type) {
            return;
        }
        if (*type != "weapon" && *type != "firstAid" && *type != "electronic" &&
            *type != "special") {
            return;  // Items of unknown kinds are left out of the catalogue.
        }
        Owner owner{"item", "<pickable>", std::nullopt};
        owner.name = ViewOf(RequireChildText(element, "name", {"", "<pickable>", std::nullopt}));
        OptionalChildText(element->FirstChildElement("description"), "description", owner);
        if (*type == "weapon") {
            CheckOptionalInteger(element, "damage", owner);
        } else if (*type == "firstAid") {
            CheckOptionalInteger(element, "health", owner);
        }
        if (owner.name) {
            items[*owner.name] = {*type, element->GetLineNum()};
        }
    }

    void CheckConsole(const XMLElement* element) {
        Owner owner{"console", "<special>", std::nullopt};
        owner.name = ViewOf(RequireChildText(element, "name", {"", "<special>", std::nullopt}));
        RequireChildText(element, "description", owner);
        if (owner.name) {
            consoles.insert(*owner.name);
        }
    }

    void CheckCharacter(const XMLElement* element) {
        Owner owner{"character", "<friendly>", std::nullopt};
        owner.name = ViewOf(RequireChildText(element, "name", {"", "<friendly>", std::nullopt}));
        std::optional<std::string_view> reward = ViewOf(RequireChildText(element, "reward", owner));
        RequireChildText(element, "dialog", owner);
        RequireChildText(element, "description", owner);
        if (owner.name) {
            const XMLElement* rewardElement = element->FirstChildElement("reward");
            characters[*owner.name] = {reward.value_or(""), rewardElement
                                                                ? rewardElement->GetLineNum()
                                                                : element->GetLineNum()};
        }
    }

    void CheckRoom(const XMLElement* element) {
        Owner owner{"room", "<room>", RequireAttribute(element, "name")};
        RoomElements elements(element);
        hasStartRoom = hasStartRoom || elements.startRoom != nullptr;
        const char* description =
            RequireChildText(element, elements.description, "description", owner);
        const char* action = RequireChildText(element, elements.action, "action", owner);
        const char* locked = RequireChildText(element, elements.locked, "locked", owner);
        const char* keycard = OptionalChildText(elements.keycard, "keycard", owner);
        if (locked != nullptr && std::strcmp(locked, "Yes") == 0) {
            CheckKeycard(element, elements.keycard, owner, keycard);
        }
        CheckRoomItems(elements.pickables, owner);
        if (const char* console = OptionalChildText(elements.special, "special", owner)) {
            if (!consoles.contains(console)) {
                Report(elements.special, owner.Text() + " has the console " + Quoted(console) +
                                             ", which the level's <specials> do not define");
            }
        }
        CheckRoomRobots(elements.enemies, owner);
        CheckRoomWays(elements.waypoint, owner);
        CheckRoomCharacters(elements.friendlies, owner);
        if (Loading()) {
            elements.name = owner.name->data();  // An attribute's value, ended by a NUL.
            elements.descriptionText = description;
            elements.actionText = action;
            elements.lockedText = locked;
            elements.ways = &ways;
            loader->LoadRoom(element, elements);
        }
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

    void CheckRoomItems(const XMLElement* section, const Owner& owner) {
        ForEachChild(section, "object", [&](const XMLElement* object) {
            std::optional<std::string_view> name =
                RequireAttribute(object, "name", [&] { return "<object> in " + owner.Text(); });
            RequireInteger(object, [&] {
                return "the count of " +
                       (name ? "item " + Quoted(std::string(*name)) : std::string("<object>")) +
                       " in " + owner.Text();
            });
            if (name && !items.contains(*name)) {
                Report(object, owner.Text() + " holds the item " + Quoted(std::string(*name)) +
                                   ", which the level's <pickables> do not define");
            }
        });
    }

    void CheckRoomRobots(const XMLElement* section, const Owner& owner) {
        std::int64_t robotsInRoom = 0;
        ForEachChild(section, "enemy", [&](const XMLElement* enemy) {
            std::optional<std::string_view> kind =
                RequireAttribute(enemy, "type", [&] { return "<enemy> in " + owner.Text(); });
            if (kind && !IsEnemyKind(std::string(*kind))) {
                Report(enemy, "the robot kind " + Quoted(std::string(*kind)) + " in " +
                                  owner.Text() +
                                  " is none of Android, Dreadbot, Ingenoid and Mortroid");
            }
            auto robots = [&] {
                return kind ? Quoted(std::string(*kind)) + " robots" : std::string("<enemy>");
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
        });
    }

    void CheckRoomWays(const XMLElement* section, const Owner& owner) {
        ways.clear();
        ForEachChild(section, "room", [&](const XMLElement* way) {
            std::optional<std::string_view> direction = RequireAttribute(way, "direction", [&] {
                return "the way <room> in <waypoint> of " + owner.Text();
            });
            ways.push_back({way, direction ? direction->data() : nullptr});
        });
    }

    void CheckRoomCharacters(const XMLElement* section, const Owner& owner) {
        ForEachChild(section, "friendly", [&](const XMLElement* friendly) {
            std::optional<std::string_view> name =
                RequireAttribute(friendly, "name", [&] { return "<friendly> in " + owner.Text(); });
            if (name && !characters.contains(*name)) {
                Report(friendly, owner.Text() + " has the character " + Quoted(std::string(*name)) +
                                     ", whom the level's <friendlies> do not define");
            }
        });
    }

    void CheckRulesOfTheGame(const XMLElement* level) {
        if (!hasStartRoom) {
            Report(level, "no room has <startRoom/>: the player has nowhere to start");
        }
        auto rifle = items.find(quest::kPulseRifle);
        if (rifle == items.end()) {
            Report(
                level,
                "there is no item \"Pulse Rifle\" of type \"weapon\": the player starts with it");
        } else if (rifle->second.type != "weapon") {
            Report(rifle->second.line, "the item \"Pulse Rifle\" must be of type \"weapon\", not " +
                                           Quoted(std::string(rifle->second.type)));
        }
        auto neutralizer = items.find(quest::kNeutralizer);
        if (neutralizer != items.end() && neutralizer->second.type != "weapon") {
            Report(neutralizer->second.line,
                   "the item \"Neutralizer\" must be of type \"weapon\", not " +
                       Quoted(std::string(neutralizer->second.type)));
        }
        CheckGuardCommanderReward();
    }

    void CheckGuardCommanderReward() {
        auto commander = characters.find(quest::kGuardCommander);
        if (commander == characters.end()) {
            return;
        }
        auto reward = items.find(commander->second.reward);
        if (reward != items.end() && reward->second.type != "weapon") {
            Report(commander->second.rewardLine,
                   "the reward " + Quoted(std::string(commander->second.reward)) +
                       " of character \"Guard Commander\" must be of type \"weapon\", not " +
                       Quoted(std::string(reward->second.type)));
        }
    }
};

// The element the XML reader names in its error, or nothing.
std::string ElementInError(const tinyxml2::XMLDocument& document) {
    const std::string error = document.ErrorStr();
    const std::string marker = "XMLElement name=";
    std::size_t found = error.find(marker);
    return found == std::string::npos ? std::string() : error.substr(found + marker.size());
}

// What the XML reader found wrong, in plain words.
std::string DescribeXmlError(const tinyxml2::XMLDocument& document) {
    std::string element = ElementInError(document);
    switch (document.ErrorID()) {
        case tinyxml2::XML_ERROR_MISMATCHED_ELEMENT:
            return element.empty() ? "an element is not closed by its own end tag"
                                   : Tag(element) + " is not closed by its own end tag";
        case tinyxml2::XML_ERROR_PARSING_ATTRIBUTE:
            return element.empty() ? "a broken attribute" : "a broken attribute in " + Tag(element);
        case tinyxml2::XML_ERROR_PARSING_ELEMENT:
            return "a broken tag";
        case tinyxml2::XML_ERROR_PARSING_TEXT:
            return "text outside the elements";
        case tinyxml2::XML_ERROR_PARSING_CDATA:
            return "a CDATA section is not closed";
        case tinyxml2::XML_ERROR_PARSING_COMMENT:
            return "a comment is not closed";
        case tinyxml2::XML_ERROR_PARSING_DECLARATION:
            return "a broken <?xml ...?> declaration";
        case tinyxml2::XML_ERROR_PARSING_UNKNOWN:
            return "a broken <!...> tag";
        case tinyxml2::XML_ELEMENT_DEPTH_EXCEEDED:
            return "elements are nested too deeply";
        case tinyxml2::XML_ERROR_PARSING:
            return "the file ends before every element is closed";
        default:
            return "";
    }
}

}  // namespace

std::optional<LevelProblem> ReadLevelFile(const std::string& path,
                                          tinyxml2::XMLDocument& document) {
    const LevelProblem unreadable{0, "cannot read the level file"};
    OpenFile file = OpenRegularFile(path);
    if (file == nullptr) {
        return unreadable;
    }
    tinyxml2::XMLError error = document.LoadFile(file.get());
    if (error == tinyxml2::XML_ERROR_FILE_READ_ERROR) {
        return unreadable;
    }
    if (error == tinyxml2::XML_ERROR_EMPTY_DOCUMENT) {
        return LevelProblem{0, "the file is empty"};
    }
    if (error != tinyxml2::XML_SUCCESS) {
        std::string detail = DescribeXmlError(document);
        return LevelProblem{document.ErrorLineNum(),
                            "not well-formed XML" + (detail.empty() ? "" : ": " + detail)};
    }
    return std::nullopt;
}

std::vector<LevelProblem> CheckLevel(const tinyxml2::XMLDocument& document, LevelLoader* loader) {
    return LevelChecker(document, loader).Check();
}

std::string FormatProblem(const std::string& file, const LevelProblem& problem,
                          const std::string& severity) {
    std::string place = file;
    if (problem.line > 0) {
        place += ':';
        place += std::to_string(problem.line);
    }
    return place + ": " + severity + ": " + problem.message;
}
