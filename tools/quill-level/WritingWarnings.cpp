/*
 * Gathers warnings on what an author wrote from four finders: one on the raw bytes and, when the
 * document has a root, three on the XML tree. The WritingFinder class here is one of them. Its
 * Find runs five searches in turn, each appending to the same member list, and some of them also
 * ask the World singleton what the loaded game holds, so the level must be loaded first.
 * FindWritingWarnings then joins the lists and sorts them by line.
 */
#include "tools/quill-level/WritingWarnings.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>

#include "tools/quill-level/ByteWarnings.h"
#include "tools/quill-level/LoadedLevel.h"
#include "tools/quill-level/QuestWording.h"
#include "tools/quill-level/TextWarnings.h"
#include "tools/quill-level/UnknownNames.h"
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

std::string LinesOf(const std::vector<const XMLElement*>& elements) {
    std::vector<std::string> lines;
    for (const XMLElement* element : elements) {
        lines.push_back(std::to_string(element->GetLineNum()));
    }
    return (lines.size() == 1 ? "line " : "lines ") + ListOf(lines);
}

std::string Times(std::size_t count) {
    // The caller has at least two definitions, so a count of 1, which would read "1 times", does
    // not arise.
    return count == 2 ? "twice" : std::to_string(count) + " times";
}

// The first control character of a text, line feed and tab left aside, as a
// message writes it: a C0 control or DEL as \xHH, and U+009B, the CSI of
// eight bits that terminals also obey, as such.
std::optional<std::string> ControlCharacterIn(std::string_view text) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Where char is signed, a byte such as 0xC3 is negative and would pass for one below 0x20;
        // the cast prevents that.
        auto byte = static_cast<unsigned char>(text[at]);
        if ((byte < 0x20 || byte == 0x7F) && byte != '\n' && byte != '\t') {
            return Escaped(text.substr(at, 1));
        }
        // U+009B is the bytes C2 9B in UTF-8. Both are asked for, because 9B alone also ends
        // ordinary letters: U+011B is C4 9B. The bound is tested first, so a C2 at the very end of
        // the text reads nothing past it.
        if (byte == 0xC2 && at + 1 < text.size() &&
            static_cast<unsigned char>(text[at + 1]) == 0x9B) {
            return "U+009B";
        }
    }
    return std::nullopt;
}

// Borrows the level's elements and the World, so both must outlive it. Warnings pile up in one
// list that Find copies out, hence a finder is made for one call: a second would add each warning
// again.
class WritingFinder {
public:
    explicit WritingFinder(const XMLElement* levelGiven) : level(levelGiven) {}

    std::vector<LevelProblem> Find() {
        FindRooms();
        FindNegativeDamage();
        FindRewardsThatSkipASteps();
        FindGiftsLyingInRooms();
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
    void WarnAtText(const XMLElement* element, std::string message) {
        LevelProblem problem = ProblemAt(element, std::move(message));
        problem.aboutText = true;
        warnings.push_back(std::move(problem));
    }

    // The rooms as the file lists them, each name with its definitions, and
    // the rooms marked as the start with their marks.
    struct RoomDefinitions {
        std::map<std::string, std::vector<const XMLElement*>> byName;
        // Filled together with startMarks, so entry i of one is the room that holds entry i of the
        // other.
        std::vector<const XMLElement*> startRooms;
        std::vector<const XMLElement*> startMarks;

        // The loader lets the last start room stand.
        const XMLElement* Start() const { return startRooms.empty() ? nullptr : startRooms.back(); }
    };

    // Takes one pass over the rooms: odd locks and directions can be told at once, while repeated
    // names and start marks are known only after the last room has been seen.
    void FindRooms() {
        RoomDefinitions definitions;
        ForEachChildOfFirst(level, kRooms, kRoom, [&](const XMLElement* room) {
            std::string name = AttributeOf(room, kName);
            definitions.byName[name].push_back(room);
            RoomElements elements(room);
            if (elements.startRoom != nullptr) {
                definitions.startRooms.push_back(room);
                definitions.startMarks.push_back(elements.startRoom);
            }
            FindOddLock(name, elements.locked);
            ForEachChild(elements.waypoint, kRoom,
                         [&](const XMLElement* way) { FindOddDirection(name, way); });
        });
        for (const auto& [name, rooms] : definitions.byName) {
            if (rooms.size() > 1) {
                WarnRoomDefinedAgain(name, rooms, definitions.Start());
            }
        }
        if (definitions.startMarks.size() > 1) {
            WarnStartMarkedAgain(definitions.startMarks, definitions.Start());
        }
    }

    // The loader lets the last room of a name stand.
    void WarnRoomDefinedAgain(const std::string& name, const std::vector<const XMLElement*>& rooms,
                              const XMLElement* start) {
        std::string message = "the room " + Quoted(name) + " is defined " + Times(rooms.size()) +
                              ", at " + LinesOf(rooms) + ": the game keeps the one at line " +
                              std::to_string(rooms.back()->GetLineNum()) + ", and every way to " +
                              Quoted(name) + " leads there";
        if (start != nullptr && start != rooms.back() && std::ranges::count(rooms, start) > 0) {
            message += "; the player starts in the one at line " +
                       std::to_string(start->GetLineNum()) +
                       ", and comes back there after a knock-out";
        }
        for (const XMLElement* room : rooms) {
            Warn(room, message);
        }
    }

    void WarnStartMarkedAgain(const std::vector<const XMLElement*>& marks,
                              const XMLElement* start) {
        // start is not null here: the caller has two marks or more, and each was stored with its
        // room.
        std::string message = std::to_string(marks.size()) + " rooms are marked <startRoom/>, at " +
                              LinesOf(marks) + ": the player starts in " +
                              Quoted(AttributeOf(start, kName)) + ", the last of them";
        for (const XMLElement* mark : marks) {
            Warn(mark, message);
        }
    }

    void FindOddLock(const std::string& room, const XMLElement* locked) {
        const char* value = locked == nullptr ? nullptr : locked->GetText();
        // The views compare the characters, where == on the pointers would compare addresses. The
        // match is exact, so "yes" is warned of, while a missing or empty element passes.
        if (value == nullptr || std::string_view(value) == kYes || std::string_view(value) == kNo) {
            return;
        }
        WarnAtText(locked,
                   "<locked> of room " + Quoted(Escaped(room)) + " is " + Quoted(Escaped(value)) +
                       ", which leaves the room open: only \"Yes\" locks a room, and \"No\" "
                       "leaves it open");
    }

    void FindOddDirection(const std::string& room, const XMLElement* way) {
        const char* direction = way->Attribute(kDirection);
        // A missing or empty direction is passed over here. FindDirection matches by exact
        // spelling, so "north" is warned of although "North" is in the table.
        if (direction == nullptr || *direction == '\0' || FindDirection(direction) != nullptr) {
            return;
        }
        LevelProblem problem = ProblemAt(
            way, "the way " + Quoted(Escaped(direction)) + " from room " + Quoted(Escaped(room)) +
                     " has a direction that players are never told of: they are told to type " +
                     DirectionList());
        problem.attribute = kDirection;
        problem.attributeValue = direction;
        warnings.push_back(std::move(problem));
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
            // Widened before the sign is turned: the lowest value, -2147483648, has no positive
            // counterpart in 32 bits. A damage of -5 gives a healing of 5.
            std::int64_t healing = -static_cast<std::int64_t>(*value);
            WarnAtText(damage, "<damage> of item " +
                                   Quoted(Escaped(TextOf(item->FirstChildElement(kName)))) +
                                   " is " + std::to_string(*value) +
                                   ": each hit with it heals the robot by " +
                                   std::to_string(healing) + " instead of wounding it");
        });
    }

    // The characters that stand in a room, gathered once when first asked:
    // a station may hold thousands of characters in a hundred thousand rooms.
    std::optional<std::set<std::string_view>> standing;

    bool StandsSomewhere(const std::string& character) {
        // An empty optional means not yet gathered, an empty set means gathered with no one found,
        // so a level whose rooms hold no characters is scanned only once too.
        if (!standing) {
            standing.emplace();
            for (const auto& [name, room] : world.rooms) {
                for (const auto& [who, record] : room->friendlies) {
                    // The set holds views of the names in the World's rooms, which must not change
                    // while the finder is in use.
                    standing->insert(who);
                }
            }
        }
        return standing->contains(character);
    }

    // The loader keeps the last character of a name; its reward is the one in
    // play. A reward that a step only needs leaves that step to be done.
    void FindRewardsThatSkipASteps() {
        std::map<std::string, const XMLElement*> characters;
        ForEachChildOfFirst(level, kFriendlies, kFriendly, [&](const XMLElement* character) {
            characters[TextOf(character->FirstChildElement(kName))] = character;
        });
        for (const auto& [name, character] : characters) {
            const XMLElement* rewardElement = character->FirstChildElement(kReward);
            std::string reward = TextOf(rewardElement);
            const quest::Step* step = quest::TheStory().StepGiving(reward);
            // A warning needs all four: a reward, a step that gives the same item, an item the
            // World knows, and a character who stands in some room. StandsSomewhere comes last, so
            // the rooms are scanned only once a reward has passed the other tests.
            if (rewardElement == nullptr || step == nullptr ||
                world.FindPickable(reward) == nullptr || !StandsSomewhere(name)) {
                continue;
            }
            WarnAtText(rewardElement, "character " + Quoted(Escaped(name)) + " hands out " +
                                          Quoted(Escaped(reward)) +
                                          " as a reward at the first talk, but " + StepName(*step) +
                                          " gives it: that step can be skipped");
        }
    }

    // A gift of the quest lying in a room (the last room of its name, the one
    // in play) is had without the step that gives it.
    void FindGiftsLyingInRooms() {
        std::map<std::string, const XMLElement*> rooms;
        ForEachChildOfFirst(level, kRooms, kRoom, [&](const XMLElement* room) {
            // Assignment replaces an earlier room of the same name, so with two rooms called Bay
            // only the objects of the second are looked at.
            rooms[AttributeOf(room, kName)] = room;
        });
        for (const auto& entry : rooms) {
            const std::string& name = entry.first;
            ForEachChildOfFirst(entry.second, kPickables, kObject, [&](const XMLElement* object) {
                std::string item = AttributeOf(object, kName);
                const quest::Step* step = quest::TheStory().StepGiving(item);
                // An item the World does not know is no shortcut, so it needs no warning even when
                // a step names it.
                if (step == nullptr || world.FindPickable(item) == nullptr) {
                    return;
                }
                LevelProblem problem =
                    ProblemAt(object, "the item " + Quoted(Escaped(item)) + " lies in the room " +
                                          Quoted(Escaped(name)) + ", but " + StepName(*step) +
                                          " gives it: that step can be skipped");
                problem.attribute = kName;
                warnings.push_back(std::move(problem));
            });
        }
    }

    // Names have a warning of their own from the level check.
    static bool IsCheckedName(const XMLElement* element) {
        const XMLNode* parent = element->Parent();
        // The root's parent is the document, for which ToElement gives null; owner is then null
        // too.
        const XMLElement* owner = parent == nullptr ? nullptr : parent->ToElement();
        if (owner == nullptr || std::string_view(element->Name()) != kName) {
            return false;
        }
        std::string_view kind = owner->Name();
        return kind == kPickable || kind == kSpecial || kind == kFriendly;
    }

    // Every element's attributes and texts, in the order of the file.
    void FindControlCharacters() {
        // A stack of its own takes the place of recursion, so deep nesting costs heap and not call
        // stack.
        std::vector<const XMLElement*> pending = {level};
        while (!pending.empty()) {
            const XMLElement* element = pending.back();
            pending.pop_back();
            FindControlInAttributes(element);
            std::vector<const XMLElement*> children = FindControlInTexts(element);
            // Pushed last child first, so that the first is popped next: for children A and B, A
            // and all beneath it are done before B. That keeps the file's order.
            pending.insert(pending.end(), children.rbegin(), children.rend());
        }
    }

    static bool IsRoomDefinition(const XMLElement* element) {
        const XMLNode* parent = element->Parent();
        const XMLElement* owner = parent == nullptr ? nullptr : parent->ToElement();
        // Ways to other rooms are kRoom elements as well, under a waypoint; the parent tells the
        // definitions apart.
        return std::string_view(element->Name()) == kRoom && owner != nullptr &&
               std::string_view(owner->Name()) == kRooms;
    }

    // A room's name has a warning of its own from the level check.
    void FindControlInAttributes(const XMLElement* element) {
        bool roomName = IsRoomDefinition(element);
        for (const XMLAttribute* attribute = element->FirstAttribute(); attribute != nullptr;
             attribute = attribute->Next()) {
            // Only the name is left out; a room's other attributes are still searched.
            if (roomName && std::string_view(attribute->Name()) == kName) {
                continue;
            }
            if (std::optional<std::string> c = ControlCharacterIn(attribute->Value())) {
                LevelProblem problem = ProblemAt(
                    element, std::string("the attribute ") + attribute->Name() + " of " +
                                 Tag(element->Name()) + " holds the control character " + *c +
                                 ": only line feeds and tabs belong in a level's texts");
                problem.attribute = attribute->Name();
                warnings.push_back(std::move(problem));
            }
        }
    }

    // Warns once of the element's own texts; returns its child elements.
    std::vector<const XMLElement*> FindControlInTexts(const XMLElement* element) {
        // Starting as true silences the texts of a checked name, yet the loop still runs, because
        // its child elements must be returned for the caller to visit.
        bool said = IsCheckedName(element);
        std::vector<const XMLElement*> children;
        for (const XMLNode* child = element->FirstChild(); child != nullptr;
             child = child->NextSibling()) {
            // Only the text nodes directly inside count; text in a child element is reported at
            // that child.
            if (const XMLElement* inner = child->ToElement()) {
                children.push_back(inner);
            } else if (const tinyxml2::XMLText* text = child->ToText(); text && !said) {
                if (std::optional<std::string> c = ControlCharacterIn(text->Value())) {
                    said = true;
                    WarnAtText(element, "the text of " + Tag(element->Name()) +
                                            " holds the control character " + *c +
                                            ": only line feeds and tabs belong in a level's "
                                            "texts");
                }
            }
        }
        return children;
    }
};

}  // namespace

std::vector<LevelProblem> FindWritingWarnings(const tinyxml2::XMLDocument& document,
                                              std::string_view text) {
    // The bytes are searched even when the document has no root element.
    std::vector<LevelProblem> warnings = FindByteWarnings(text);
    if (const XMLElement* level = document.RootElement()) {
        std::vector<LevelProblem> more = WritingFinder(level).Find();
        warnings.insert(warnings.end(), more.begin(), more.end());
        more = FindTextWarnings(level);
        warnings.insert(warnings.end(), more.begin(), more.end());
        more = FindUnknownNames(level);
        warnings.insert(warnings.end(), more.begin(), more.end());
    }
    // Stable, so that warnings on one line keep the order they were gathered in: bytes,
    // WritingFinder's own, texts, unknown names.
    std::ranges::stable_sort(warnings, {}, &LevelProblem::line);
    return warnings;
}
