#include "world/LevelCheck.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "world/Enemy.h"
#include "world/Integer.h"
#include "world/XmlWalk.h"

using tinyxml2::XMLElement;

namespace {

constexpr int kMostRobotsOfOneKind = 1000;

std::string Tag(const std::string& name) {
    return "<" + name + ">";
}
std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Checks one level document; collects problems instead of stopping at the first.
class LevelChecker {
public:
    std::vector<LevelProblem> Check(const tinyxml2::XMLDocument& document) {
        const XMLElement* level = document.RootElement();
        if (level == nullptr) {
            Report(0, "the file has no <level> element");
            return problems;
        }
        if (std::string(level->Name()) != "level") {
            Report(level, "the root element is " + Tag(level->Name()) + ", not <level>");
            return problems;
        }
        ForEachChildOfFirst(level, "pickables", "pickable", [&](auto* e) { CheckItem(e); });
        ForEachChildOfFirst(level, "specials", "special", [&](auto* e) { CheckConsole(e); });
        ForEachChildOfFirst(level, "friendlies", "friendly", [&](auto* e) { CheckCharacter(e); });
        ForEachChildOfFirst(level, "rooms", "room", [&](auto* e) { CheckRoom(e); });
        CheckRulesOfTheGame(level);
        return problems;
    }

private:
    struct ItemDefinition {
        std::string type;
        int line = 0;
    };
    struct CharacterDefinition {
        std::string reward;
        int rewardLine = 0;
    };

    std::vector<LevelProblem> problems;
    std::map<std::string, ItemDefinition> items;
    std::set<std::string> consoles;
    std::map<std::string, CharacterDefinition> characters;
    bool hasStartRoom = false;

    void Report(int line, std::string message) { problems.push_back({line, std::move(message)}); }
    void Report(const XMLElement* element, std::string message) {
        Report(element->GetLineNum(), std::move(message));
    }

    // The attribute's value, or nothing (reported) when it is missing or empty.
    // `what` names the element in the message, its tag when left empty.
    std::optional<std::string> RequireAttribute(const XMLElement* element, const char* name,
                                                const std::string& what = "") {
        const char* value = element->Attribute(name);
        if (value == nullptr || *value == '\0') {
            Report(element, (what.empty() ? Tag(element->Name()) : what) + " needs a non-empty " +
                                name + " attribute");
            return std::nullopt;
        }
        return std::string(value);
    }

    // The text of an element that must carry one; `what` names it in the message.
    // A text of white space only is as good as none: no name or count is blank.
    std::optional<std::string> RequireText(const XMLElement* element, const std::string& what) {
        const char* text = element->GetText();
        if (text == nullptr || *text == '\0') {
            Report(element, what + " is empty");
            return std::nullopt;
        }
        if (std::all_of(text, text + std::strlen(text), IsSpace)) {
            Report(element, what + " holds only white space");
            return std::nullopt;
        }
        return std::string(text);
    }

    // The text of the first child of that name; reported when missing or empty.
    std::optional<std::string> RequireChildText(const XMLElement* parent, const char* childName,
                                                const std::string& owner) {
        const XMLElement* child = parent->FirstChildElement(childName);
        if (child == nullptr) {
            Report(parent, owner + " has no " + Tag(childName));
            return std::nullopt;
        }
        return RequireText(child, Tag(childName) + " of " + owner);
    }

    // The text of the first child of that name when there is one.
    std::optional<std::string> OptionalChildText(const XMLElement* parent, const char* childName,
                                                 const std::string& owner) {
        const XMLElement* child = parent->FirstChildElement(childName);
        return child == nullptr ? std::nullopt
                                : RequireText(child, Tag(childName) + " of " + owner);
    }

    std::optional<std::int32_t> RequireInteger(const XMLElement* element, const std::string& what) {
        std::optional<std::string> text = RequireText(element, what);
        if (!text) {
            return std::nullopt;
        }
        std::optional<std::int32_t> value = ParseInteger(*text);
        if (!value) {
            Report(element, what + " must be a whole number from -2147483648 to 2147483647, not " +
                                Quoted(*text));
        }
        return value;
    }

    void CheckOptionalInteger(const XMLElement* parent, const char* childName,
                              const std::string& owner) {
        if (const XMLElement* child = parent->FirstChildElement(childName)) {
            RequireInteger(child, Tag(childName) + " of " + owner);
        }
    }

    void CheckItem(const XMLElement* element) {
        std::optional<std::string> type = RequireAttribute(element, "type");
        if (!type) {
            return;
        }
        if (*type != "weapon" && *type != "firstAid" && *type != "electronic" &&
            *type != "special") {
            return;  // Items of unknown kinds are left out of the catalogue.
        }
        std::optional<std::string> name = RequireChildText(element, "name", "<pickable>");
        std::string owner = name ? "item " + Quoted(*name) : std::string("<pickable>");
        OptionalChildText(element, "description", owner);
        if (*type == "weapon") {
            CheckOptionalInteger(element, "damage", owner);
        } else if (*type == "firstAid") {
            CheckOptionalInteger(element, "health", owner);
        }
        if (name) {
            items[*name] = {*type, element->GetLineNum()};
        }
    }

    void CheckConsole(const XMLElement* element) {
        std::optional<std::string> name = RequireChildText(element, "name", "<special>");
        std::string owner = name ? "console " + Quoted(*name) : std::string("<special>");
        RequireChildText(element, "description", owner);
        if (name) {
            consoles.insert(*name);
        }
    }

    void CheckCharacter(const XMLElement* element) {
        std::optional<std::string> name = RequireChildText(element, "name", "<friendly>");
        std::string owner = name ? "character " + Quoted(*name) : std::string("<friendly>");
        std::optional<std::string> reward = RequireChildText(element, "reward", owner);
        RequireChildText(element, "dialog", owner);
        RequireChildText(element, "description", owner);
        if (name) {
            const XMLElement* rewardElement = element->FirstChildElement("reward");
            characters[*name] = {reward.value_or(""), rewardElement ? rewardElement->GetLineNum()
                                                                    : element->GetLineNum()};
        }
    }

    void CheckRoom(const XMLElement* element) {
        std::optional<std::string> name = RequireAttribute(element, "name");
        std::string owner = name ? "room " + Quoted(*name) : std::string("<room>");
        hasStartRoom = hasStartRoom || element->FirstChildElement("startRoom") != nullptr;
        RequireChildText(element, "description", owner);
        RequireChildText(element, "action", owner);
        std::optional<std::string> locked = RequireChildText(element, "locked", owner);
        std::optional<std::string> keycard = OptionalChildText(element, "keycard", owner);
        if (locked == "Yes") {
            CheckKeycard(element, owner, keycard);
        }
        CheckRoomItems(element, owner);
        if (std::optional<std::string> console = OptionalChildText(element, "special", owner)) {
            if (!consoles.contains(*console)) {
                Report(element->FirstChildElement("special"),
                       owner + " has the console " + Quoted(*console) +
                           ", which the level's <specials> do not define");
            }
        }
        CheckRoomRobots(element, owner);
        CheckRoomWays(element, owner);
        CheckRoomCharacters(element, owner);
    }

    void CheckKeycard(const XMLElement* room, const std::string& owner,
                      const std::optional<std::string>& keycard) {
        const XMLElement* keycardElement = room->FirstChildElement("keycard");
        if (keycardElement == nullptr) {
            Report(room, "locked " + owner + " has no <keycard> to open it");
        } else if (keycard && !items.contains(*keycard)) {
            Report(keycardElement, "the key card " + Quoted(*keycard) + " of locked " + owner +
                                       " is no item of the level");
        }
    }

    void CheckRoomItems(const XMLElement* room, const std::string& owner) {
        ForEachChildOfFirst(room, "pickables", "object", [&](const XMLElement* object) {
            std::optional<std::string> name =
                RequireAttribute(object, "name", "<object> in " + owner);
            RequireInteger(object, "the count of " +
                                       (name ? "item " + Quoted(*name) : std::string("<object>")) +
                                       " in " + owner);
            if (name && !items.contains(*name)) {
                Report(object, owner + " holds the item " + Quoted(*name) +
                                   ", which the level's <pickables> do not define");
            }
        });
    }

    void CheckRoomRobots(const XMLElement* room, const std::string& owner) {
        ForEachChildOfFirst(room, "enemies", "enemy", [&](const XMLElement* enemy) {
            std::optional<std::string> kind =
                RequireAttribute(enemy, "type", "<enemy> in " + owner);
            if (kind && !IsEnemyKind(*kind)) {
                Report(enemy, "the robot kind " + Quoted(*kind) + " in " + owner +
                                  " is none of Android, Dreadbot, Ingenoid and Mortroid");
            }
            std::string robots = kind ? Quoted(*kind) + " robots" : std::string("<enemy>");
            std::optional<std::int32_t> count =
                RequireInteger(enemy, "the count of " + robots + " in " + owner);
            if (count && *count > kMostRobotsOfOneKind) {
                Report(enemy, owner + " asks for " + std::to_string(*count) + " " + robots +
                                  "; at most " + std::to_string(kMostRobotsOfOneKind) +
                                  " of one kind are allowed");
            }
        });
    }

    void CheckRoomWays(const XMLElement* room, const std::string& owner) {
        ForEachChildOfFirst(room, "waypoint", "room", [&](const XMLElement* way) {
            RequireAttribute(way, "direction", "the way <room> in <waypoint> of " + owner);
        });
    }

    void CheckRoomCharacters(const XMLElement* room, const std::string& owner) {
        ForEachChildOfFirst(room, "friendlies", "friendly", [&](const XMLElement* friendly) {
            std::optional<std::string> name =
                RequireAttribute(friendly, "name", "<friendly> in " + owner);
            if (name && !characters.contains(*name)) {
                Report(friendly, owner + " has the character " + Quoted(*name) +
                                     ", whom the level's <friendlies> do not define");
            }
        });
    }

    void CheckRulesOfTheGame(const XMLElement* level) {
        if (!hasStartRoom) {
            Report(level, "no room has <startRoom/>: the player has nowhere to start");
        }
        auto rifle = items.find("Pulse Rifle");
        if (rifle == items.end()) {
            Report(
                level,
                "there is no item \"Pulse Rifle\" of type \"weapon\": the player starts with it");
        } else if (rifle->second.type != "weapon") {
            Report(rifle->second.line, "the item \"Pulse Rifle\" must be of type \"weapon\", not " +
                                           Quoted(rifle->second.type));
        }
        auto neutralizer = items.find("Neutralizer");
        if (neutralizer != items.end() && neutralizer->second.type != "weapon") {
            Report(neutralizer->second.line,
                   "the item \"Neutralizer\" must be of type \"weapon\", not " +
                       Quoted(neutralizer->second.type));
        }
        CheckGuardCommanderReward();
    }

    void CheckGuardCommanderReward() {
        auto commander = characters.find("Guard Commander");
        if (commander == characters.end()) {
            return;
        }
        auto reward = items.find(commander->second.reward);
        if (reward != items.end() && reward->second.type != "weapon") {
            Report(commander->second.rewardLine,
                   "the reward " + Quoted(commander->second.reward) +
                       " of character \"Guard Commander\" must be of type \"weapon\", not " +
                       Quoted(reward->second.type));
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
    tinyxml2::XMLError error = document.LoadFile(path.c_str());
    if (error == tinyxml2::XML_ERROR_FILE_NOT_FOUND ||
        error == tinyxml2::XML_ERROR_FILE_COULD_NOT_BE_OPENED ||
        error == tinyxml2::XML_ERROR_FILE_READ_ERROR) {
        return LevelProblem{0, "cannot read the level file"};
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

std::vector<LevelProblem> CheckLevel(const tinyxml2::XMLDocument& document) {
    return LevelChecker().Check(document);
}

std::string FormatProblem(const std::string& file, const LevelProblem& problem,
                          const std::string& severity) {
    std::string place = file;
    if (problem.line > 0) {
        place += ":" + std::to_string(problem.line);
    }
    return place + ": " + severity + ": " + problem.message;
}
