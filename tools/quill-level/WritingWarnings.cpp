#include "tools/quill-level/WritingWarnings.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>

#include "tools/quill-level/LoadedLevel.h"
#include "tools/quill-level/QuestWording.h"
#include "world/Directions.h"
#include "world/Integer.h"
#include "world/LevelDiagnostics.h"
#include "world/LevelFormat.h"
#include "world/Object.h"
#include "world/Room.h"
#include "world/TextBytes.h"
#include "world/World.h"
#include "world/XmlWalk.h"

using tinyxml2::XMLAttribute;
using tinyxml2::XMLElement;
using tinyxml2::XMLNode;

namespace {

using namespace levelfile;

// "7", "7 and 24", "7, 24 and 30".
std::string ListOf(const std::vector<std::string>& parts) {
    std::string list;
    for (std::size_t at = 0; at < parts.size(); ++at) {
        if (at > 0) {
            list += at + 1 == parts.size() ? " and " : ", ";
        }
        list += parts[at];
    }
    return list;
}

std::string LinesOf(const std::vector<const XMLElement*>& elements) {
    std::vector<std::string> lines;
    for (const XMLElement* element : elements) {
        lines.push_back(std::to_string(element->GetLineNum()));
    }
    return (lines.size() == 1 ? "line " : "lines ") + ListOf(lines);
}

std::string Times(std::size_t count) {
    return count == 2 ? "twice" : std::to_string(count) + " times";
}

std::string QuotedList(std::span<const char* const> names) {
    std::vector<std::string> quoted;
    for (const char* name : names) {
        quoted.push_back(Quoted(name));
    }
    return ListOf(quoted);
}

// The first control character of a text, line feed and tab left aside.
std::optional<char> ControlCharacterIn(std::string_view text) {
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 || byte == 0x7F) && c != '\n' && c != '\t') {
            return c;
        }
    }
    return std::nullopt;
}

// Whether the text after an "&" is a reference that every XML reader takes:
// one of the five named ones or a character reference.
bool StartsAReference(std::string_view rest) {
    for (std::string_view name : {"amp;", "lt;", "gt;", "quot;", "apos;"}) {
        if (rest.starts_with(name)) {
            return true;
        }
    }
    if (!rest.starts_with('#')) {
        return false;
    }
    rest.remove_prefix(1);
    bool hex = rest.starts_with('x');
    if (hex) {
        rest.remove_prefix(1);
    }
    std::size_t digits = 0;
    while (digits < rest.size() &&
           (hex ? std::isxdigit(static_cast<unsigned char>(rest[digits])) != 0
                : rest[digits] >= '0' && rest[digits] <= '9')) {
        ++digits;
    }
    return digits > 0 && digits < rest.size() && rest[digits] == ';';
}

// One pass over the file's bytes as an XML reader sees them: markup, text,
// attribute values, comments, CDATA sections and the like. Each kind of
// fault is said once a line.
class ByteScan {
public:
    explicit ByteScan(std::string_view textGiven) : text(textGiven) {}

    std::vector<LevelProblem> Find() {
        while (at < text.size()) {
            if (text.substr(at).starts_with("<!--")) {
                SkipPast("-->", 4);
            } else if (text.substr(at).starts_with("<![CDATA[")) {
                SkipPast("]]>", 9);
            } else if (text.substr(at).starts_with("<?")) {
                SkipPast("?>", 2);
            } else if (text.substr(at).starts_with("<!")) {
                SkipDeclaration();
            } else if (text[at] == '<') {
                ReadTag();
            } else {
                ReadCharacter(false);
            }
        }
        return warnings;
    }

private:
    std::string_view text;
    std::size_t at = 0;
    int line = 1;
    std::size_t lineStart = 0;
    std::vector<LevelProblem> warnings;
    // The last line each kind of fault was said for.
    int ampersandLine = 0;
    int lessThanLine = 0;
    int encodingLine = 0;

    void Warn(int& saidOn, std::string message) {
        if (saidOn == line) {
            return;
        }
        saidOn = line;
        LevelProblem problem{line, std::move(message)};
        problem.column = static_cast<int>(at - lineStart) + 1;
        warnings.push_back(std::move(problem));
    }

    // Steps over one character, whole when it is UTF-8, and says where it is not.
    void Step() {
        std::size_t length = Utf8Length(text.substr(at));
        if (length == 0) {
            static const char* const kHex = "0123456789ABCDEF";
            auto byte = static_cast<unsigned char>(text[at]);
            Warn(encodingLine, std::string("the byte \\x") + kHex[byte >> 4] + kHex[byte & 0xF] +
                                   " is not UTF-8: the game shows it as it is, but other XML "
                                   "tools refuse the file; save it as UTF-8");
            length = 1;
        }
        if (text[at] == '\n') {
            ++line;
            lineStart = at + 1;
        }
        at += length;
    }

    void SkipPast(std::string_view end, std::size_t opening) {
        for (std::size_t skipped = 0; skipped < opening && at < text.size(); ++skipped) {
            Step();
        }
        while (at < text.size() && !text.substr(at).starts_with(end)) {
            Step();
        }
        for (std::size_t skipped = 0; skipped < end.size() && at < text.size(); ++skipped) {
            Step();
        }
    }

    // <!DOCTYPE ...>, its internal subset in brackets included.
    void SkipDeclaration() {
        int depth = 0;
        while (at < text.size()) {
            char c = text[at];
            Step();
            if (c == '[') {
                ++depth;
            } else if (c == ']' && depth > 0) {
                --depth;
            } else if (c == '>' && depth == 0) {
                return;
            }
        }
    }

    void ReadTag() {
        Step();
        while (at < text.size() && text[at] != '>') {
            char c = text[at];
            if (c == '"' || c == '\'') {
                Step();
                while (at < text.size() && text[at] != c) {
                    ReadCharacter(true);
                }
                if (at < text.size()) {
                    Step();
                }
            } else {
                Step();
            }
        }
        if (at < text.size()) {
            Step();
        }
    }

    void ReadCharacter(bool inAttribute) {
        if (text[at] == '&' && !StartsAReference(text.substr(at + 1))) {
            Warn(ampersandLine,
                 "a bare \"&\": the game shows it as it is, but other XML tools refuse the "
                 "file; write \"&amp;\"");
        } else if (text[at] == '<' && inAttribute) {
            Warn(lessThanLine,
                 "a bare \"<\" in an attribute: the game reads it as it is, but other XML tools "
                 "refuse the file; write \"&lt;\"");
        }
        Step();
    }
};

class WritingFinder {
public:
    explicit WritingFinder(const XMLElement* levelGiven) : level(levelGiven) {}

    std::vector<LevelProblem> Find() {
        FindRooms();
        FindNegativeDamage();
        FindRewardsThatSkipASteps();
        FindControlCharacters();
        return warnings;
    }

private:
    const XMLElement* level;
    const World& world = World::GetInstance();
    std::vector<LevelProblem> warnings;

    void Warn(const XMLElement* element, std::string message) {
        warnings.push_back(ProblemAt(element, std::move(message)));
    }

    void FindRooms() {
        std::map<std::string, std::vector<const XMLElement*>> definitions;
        std::vector<const XMLElement*> startRooms;
        std::vector<const XMLElement*> startMarks;
        ForEachChildOfFirst(level, kRooms, kRoom, [&](const XMLElement* room) {
            std::string name = AttributeOf(room, kName);
            definitions[name].push_back(room);
            RoomElements elements(room);
            if (elements.startRoom != nullptr) {
                startRooms.push_back(room);
                startMarks.push_back(elements.startRoom);
            }
            FindOddLock(name, elements.locked);
            ForEachChild(elements.waypoint, kRoom,
                         [&](const XMLElement* way) { FindOddDirection(name, way); });
        });
        // The loader lets the last room of a name, and the last start room, stand.
        const XMLElement* start = startRooms.empty() ? nullptr : startRooms.back();
        for (const auto& [name, rooms] : definitions) {
            if (rooms.size() < 2) {
                continue;
            }
            std::string message = "the room " + Quoted(name) + " is defined " +
                                  Times(rooms.size()) + ", at " + LinesOf(rooms) +
                                  ": the game keeps the one at line " +
                                  std::to_string(rooms.back()->GetLineNum()) +
                                  ", and every way to " + Quoted(name) + " leads there";
            if (start != nullptr && start != rooms.back() && std::ranges::count(rooms, start) > 0) {
                message += "; the player starts in the one at line " +
                           std::to_string(start->GetLineNum()) +
                           ", and comes back there after a knock-out";
            }
            for (const XMLElement* room : rooms) {
                Warn(room, message);
            }
        }
        if (startMarks.size() > 1) {
            std::string message = std::to_string(startMarks.size()) +
                                  " rooms are marked <startRoom/>, at " + LinesOf(startMarks) +
                                  ": the player starts in " + Quoted(AttributeOf(start, kName)) +
                                  ", the last of them";
            for (const XMLElement* mark : startMarks) {
                Warn(mark, message);
            }
        }
    }

    void FindOddLock(const std::string& room, const XMLElement* locked) {
        const char* value = locked == nullptr ? nullptr : locked->GetText();
        if (value == nullptr || std::string_view(value) == kYes || std::string_view(value) == kNo) {
            return;
        }
        Warn(locked, "<locked> of room " + Quoted(Escaped(room)) + " is " + Quoted(Escaped(value)) +
                         ", which leaves the room open: only \"Yes\" locks a room, and \"No\" "
                         "leaves it open");
    }

    void FindOddDirection(const std::string& room, const XMLElement* way) {
        const char* direction = way->Attribute(kDirection);
        if (direction == nullptr || *direction == '\0' || FindDirection(direction) != nullptr) {
            return;
        }
        Warn(way, "the way " + Quoted(Escaped(direction)) + " from room " + Quoted(Escaped(room)) +
                      " has a direction that players are never told of: they are told to type " +
                      DirectionList());
    }

    void FindNegativeDamage() {
        ForEachChildOfFirst(level, kPickables, kPickable, [&](const XMLElement* item) {
            const ItemKindEntry* kind = FindItemKind(AttributeOf(item, kType));
            if (kind == nullptr || kind->kind != ItemKind::Weapon) {
                return;
            }
            const XMLElement* damage = item->FirstChildElement(kDamage);
            std::optional<std::int32_t> value =
                damage == nullptr ? std::nullopt : ParseInteger(damage->GetText());
            if (!value || *value >= 0) {
                return;
            }
            std::int64_t healing = -static_cast<std::int64_t>(*value);
            Warn(damage, "<damage> of item " +
                             Quoted(Escaped(TextOf(item->FirstChildElement(kName)))) + " is " +
                             std::to_string(*value) + ": each hit with it heals the robot by " +
                             std::to_string(healing) + " instead of wounding it");
        });
    }

    bool StandsSomewhere(const std::string& character) const {
        return std::ranges::any_of(world.rooms, [&](const auto& room) {
            return room.second->friendlies.contains(character);
        });
    }

    // The loader keeps the last character of a name; its reward is the one in play.
    void FindRewardsThatSkipASteps() {
        std::map<std::string, const XMLElement*> characters;
        ForEachChildOfFirst(level, kFriendlies, kFriendly, [&](const XMLElement* character) {
            characters[TextOf(character->FirstChildElement(kName))] = character;
        });
        for (const auto& [name, character] : characters) {
            const XMLElement* rewardElement = character->FirstChildElement(kReward);
            std::string reward = TextOf(rewardElement);
            if (rewardElement == nullptr || world.FindPickable(reward) == nullptr ||
                !StandsSomewhere(name)) {
                continue;
            }
            std::string handedOut = "character " + Quoted(Escaped(name)) + " hands out " +
                                    Quoted(Escaped(reward)) +
                                    " as a reward at the first talk, but ";
            for (const quest::Step& step : quest::kSteps) {
                if (step.itemGiven != nullptr && reward == step.itemGiven) {
                    Warn(rewardElement,
                         handedOut + StepName(step) + " gives it: that step can be skipped");
                } else if (quest::NeedsItem(step, reward)) {
                    Warn(rewardElement, handedOut + StepName(step) +
                                            " needs it: that step is done without finding it");
                }
            }
        }
    }

    // Names have a warning of their own from the level check.
    static bool IsCheckedName(const XMLElement* element) {
        const XMLNode* parent = element->Parent();
        const XMLElement* owner = parent == nullptr ? nullptr : parent->ToElement();
        if (owner == nullptr || std::string_view(element->Name()) != kName) {
            return false;
        }
        std::string_view kind = owner->Name();
        return kind == kPickable || kind == kSpecial || kind == kFriendly;
    }

    void FindControlCharacters() {
        std::vector<const XMLElement*> pending = {level};
        while (!pending.empty()) {
            const XMLElement* element = pending.back();
            pending.pop_back();
            bool roomName = std::string_view(element->Name()) == kRoom &&
                            element->Parent() != nullptr && element->Parent()->ToElement() &&
                            std::string_view(element->Parent()->ToElement()->Name()) == kRooms;
            for (const XMLAttribute* attribute = element->FirstAttribute(); attribute != nullptr;
                 attribute = attribute->Next()) {
                if (roomName && std::string_view(attribute->Name()) == kName) {
                    continue;
                }
                if (std::optional<char> c = ControlCharacterIn(attribute->Value())) {
                    Warn(element, std::string("the attribute ") + attribute->Name() + " of " +
                                      Tag(element->Name()) + " holds the control character " +
                                      Escaped(std::string(1, *c)) +
                                      ": only line feeds and tabs belong in a level's texts");
                }
            }
            bool said = IsCheckedName(element);
            std::vector<const XMLElement*> children;
            for (const XMLNode* child = element->FirstChild(); child != nullptr;
                 child = child->NextSibling()) {
                if (const XMLElement* inner = child->ToElement()) {
                    children.push_back(inner);
                } else if (const tinyxml2::XMLText* text = child->ToText(); text && !said) {
                    if (std::optional<char> c = ControlCharacterIn(text->Value())) {
                        said = true;
                        Warn(element, "the text of " + Tag(element->Name()) +
                                          " holds the control character " +
                                          Escaped(std::string(1, *c)) +
                                          ": only line feeds and tabs belong in a level's texts");
                    }
                }
            }
            pending.insert(pending.end(), children.rbegin(), children.rend());
        }
    }
};

}  // namespace

std::string StepName(const quest::Step& step) {
    std::string name = "the step of " + std::string(step.character) + " (";
    std::vector<const char*> items;
    std::vector<const char*> consoles;
    std::string carrying;
    quest::ForEachNeed(
        step, [&](const char* item) { items.push_back(item); },
        [&](const char* console, const char* switchesOn) {
            consoles.push_back(console);
            if (switchesOn != nullptr) {
                carrying += " carrying " + Quoted(switchesOn);
            }
        });
    std::vector<std::string> parts;
    if (!items.empty()) {
        parts.push_back("bring " + QuotedList(items));
    }
    if (!consoles.empty()) {
        parts.push_back("activate " + QuotedList(consoles) + carrying);
    }
    if (step.itemGiven != nullptr) {
        parts.push_back("get " + Quoted(step.itemGiven));
    }
    for (std::size_t at = 0; at < parts.size(); ++at) {
        name += (at > 0 ? ", " : "") + parts[at];
    }
    return name + ")";
}

std::vector<LevelProblem> FindWritingWarnings(const tinyxml2::XMLDocument& document,
                                              std::string_view text) {
    std::vector<LevelProblem> warnings = ByteScan(text).Find();
    if (const XMLElement* level = document.RootElement()) {
        std::vector<LevelProblem> more = WritingFinder(level).Find();
        warnings.insert(warnings.end(), more.begin(), more.end());
    }
    std::ranges::stable_sort(warnings, {}, &LevelProblem::line);
    return warnings;
}
