// The level's <story> section: read into a quest::Story, each mistake
// reported at its element.
#include "world/StoryReader.h"

#include <tinyxml2.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>

#include "world/FormatSuggestion.h"
#include "world/Integer.h"
#include "world/LevelDiagnostics.h"
#include "world/LevelFormat.h"
#include "world/Object.h"
#include "world/XmlWalk.h"

using tinyxml2::XMLElement;

namespace {

using namespace levelfile;

// Turns a kind back into its type word, by the first entry of ItemKinds with that kind; a kind
// without an entry gives an empty word.
const char* TypeWord(ItemKind kind) {
    for (const ItemKindEntry& entry : ItemKinds()) {
        if (entry.kind == kind) {
            return entry.type;
        }
    }
    return "";
}

// CheckNames leaves such names unreported: "xlink:href" and "xmlns:x" pass by their colon, a bare
// "xmlns" by its name.
bool IsNamespaced(std::string_view name) {
    return name.find(':') != std::string_view::npos || name == "xmlns";
}

// Walks the section once, filling reading and appending to the caller's problems. A problem does
// not stop the walk, and a name the level does not define is still stored, so one pass collects
// the problems of the whole section; only the list of problems tells whether the story holds
// together.
class StoryReader {
public:
    StoryReader(const LevelIndex& levelGiven, std::vector<LevelProblem>& problemsGiven)
        : level(levelGiven), problems(problemsGiven) {}

    // Serves one call, as reading is moved out at the end. The story must not be null: CheckNames
    // reads its attributes without a test. The wakeRoom returned points into the XML document,
    // which must therefore live until CheckWakeRoom has run.
    StoryReading Read(const XMLElement* story) {
        CheckNames(story, Element::Story);
        if (const XMLElement* opening = OnlyChild(story, kOpening)) {
            ForEachChild(opening, kText, [&](const XMLElement* text) {
                reading.story.opening.push_back(TextOf(text));
            });
        }
        ReadRoles(OnlyChild(story, kRoles));
        ForEachChild(OnlyChild(story, kSteps), kStep, [&](const XMLElement* e) { ReadStep(e); });
        // Needs every step read: the step that takes an item may stand before or after the one
        // that gives it.
        CheckTakenAndGiven();
        ReadFirstTalks(OnlyChild(story, kFirstTalks));
        ReadEnding(OnlyChild(story, kEnding));
        return std::move(reading);
    }

private:
    const LevelIndex& level;
    std::vector<LevelProblem>& problems;
    StoryReading reading;
    std::vector<const XMLElement*> gifts;  // each step's <gives>
    std::set<std::string, std::less<>> stepCharacters;
    std::set<std::string, std::less<>> firstTalkCharacters;
    std::set<std::string, std::less<>> lockedConsoles;

    void Report(const XMLElement* element, std::string message, const char* attribute = nullptr) {
        LevelProblem problem = ProblemAt(element, std::move(message));
        if (attribute != nullptr) {
            problem.attribute = attribute;
        }
        problems.push_back(std::move(problem));
    }

    static std::string TextOf(const XMLElement* element) {
        // GetText gives null for an element without text, and stops at the first child element: of
        // an "a" and a "c" with an element between them, only the "a" is read.
        const char* text = element->GetText();
        return text == nullptr ? std::string() : std::string(text);
    }

    // Every element and attribute under the story must be the format's.
    void CheckNames(const XMLElement* element, Element kind) {
        for (const tinyxml2::XMLAttribute* attribute = element->FirstAttribute();
             attribute != nullptr; attribute = attribute->Next()) {
            std::string_view name = attribute->Name();
            if (!HasAttribute(kind, name) && !IsNamespaced(name)) {
                Report(element,
                       "the attribute " + Escaped(name) + " of " + Tag(element->Name()) +
                           " is not part of the story format" + SuggestionFor(kind, name),
                       attribute->Name());
            }
        }
        if (ChildrenOf(kind).empty()) {
            return;  // A text's own markup is the text warnings' to tell.
        }
        for (const XMLElement* child = element->FirstChildElement(); child != nullptr;
             child = child->NextSiblingElement()) {
            // An unknown child is reported once and not entered, so what it holds brings no
            // further reports.
            if (const FormatElement* known = FindChild(kind, child->Name())) {
                CheckNames(child, known->element);
            } else if (!IsNamespaced(child->Name())) {
                Report(child, Tag(Escaped(child->Name())) + " in " + Tag(element->Name()) +
                                  " is not part of the story format" +
                                  SuggestionFor(kind, child->Name()));
            }
        }
    }

    // The first child of that name; each further one is reported.
    const XMLElement* OnlyChild(const XMLElement* parent, const char* name) {
        if (parent == nullptr) {
            return nullptr;
        }
        const XMLElement* first = parent->FirstChildElement(name);
        if (first != nullptr) {
            // Three elements of one name bring two reports, at the second and the third; the first
            // is the one read.
            for (const XMLElement* again = first->NextSiblingElement(name); again != nullptr;
                 again = again->NextSiblingElement(name)) {
                Report(again,
                       Tag(name) + " is given twice in " + Tag(parent->Name()) + ": keep only one");
            }
        }
        return first;
    }

    // The name an element's text gives; none (reported) when empty or blank.
    std::optional<std::string> NameIn(const XMLElement* element) {
        const char* text = element->GetText();
        if (text == nullptr || *text == '\0') {
            Report(element, Tag(element->Name()) + " is empty");
            return std::nullopt;
        }
        // all_of holds for no characters too, so the empty text is sorted out above with its own
        // message. The name is returned untrimmed: " key" keeps its blank and is looked up with
        // it.
        if (std::all_of(text, text + std::char_traits<char>::length(text), IsSpace)) {
            Report(element, Tag(element->Name()) + " holds only white space");
            return std::nullopt;
        }
        return std::string(text);
    }

    // The attribute's value; none (reported) when missing or empty.
    std::optional<std::string> RequireAttribute(const XMLElement* element, const char* name) {
        const char* value = element->Attribute(name);
        if (value == nullptr || *value == '\0') {
            // Only an attribute that is there can be pointed at; when it is missing, the problem
            // names the element alone.
            Report(element, Tag(element->Name()) + " needs a non-empty " + name + " attribute",
                   value == nullptr ? nullptr : name);
            return std::nullopt;
        }
        return std::string(value);
    }

    // A missing, empty or unreadable number is reported and read as 0, which the caller cannot
    // tell from a written 0.
    std::int32_t IntegerAttribute(const XMLElement* element, const char* name) {
        std::optional<std::string> text = RequireAttribute(element, name);
        if (!text) {
            return 0;
        }
        std::optional<std::int32_t> value = ParseInteger(*text);
        if (!value) {
            Report(element,
                   "the " + std::string(name) + " attribute of " + Tag(element->Name()) +
                       " must be a whole number from -2147483648 to 2147483647, not " +
                       Quoted(*text),
                   name);
            return 0;
        }
        return *value;
    }

    bool CheckItem(const XMLElement* element, const std::string& item, const std::string& who) {
        if (level.itemKind(item) != nullptr) {
            return true;
        }
        Report(element, who + " names the item " + Quoted(item) +
                            ", which the level's <pickables> do not define");
        return false;
    }

    void CheckConsole(const XMLElement* element, const std::string& console, const std::string& who,
                      const char* attribute = nullptr) {
        if (!level.hasConsole(console)) {
            Report(element,
                   who + " names the console " + Quoted(console) +
                       ", which the level's <specials> do not define",
                   attribute);
        }
    }

    void CheckCharacter(const XMLElement* element, const std::string& character,
                        const std::string& who, const char* attribute = nullptr) {
        if (!level.hasCharacter(character)) {
            Report(element,
                   who + " names the character " + Quoted(character) +
                       ", whom the level's <friendlies> do not define",
                   attribute);
        }
    }

    // A role played by an item, of the kind given when it must be one.
    std::string RoleItem(const XMLElement* roles, const char* tag, const char* role,
                         std::optional<ItemKind> kind = std::nullopt) {
        const XMLElement* element = OnlyChild(roles, tag);
        if (element == nullptr) {
            return {};
        }
        std::optional<std::string> item = NameIn(element);
        // A blank name ends as an empty role, an undefined one as the name written. The order
        // matters: the item is dereferenced only when NameIn found one.
        if (!item || !CheckItem(element, *item, Tag(tag))) {
            return item.value_or("");
        }
        // CheckItem has just seen a non-null entry for this name, so it is used untested.
        const ItemKindEntry* found = level.itemKind(*item);
        // A wrong kind is reported, yet the role keeps the item. Where no kind is given, as for
        // the grenade and the hacking tool, any defined item will do.
        if (kind && found->kind != *kind) {
            Report(element, std::string(role) + " " + Quoted(*item) + " must be of type " +
                                Quoted(TypeWord(*kind)) + ", not " + Quoted(found->type));
        }
        return *item;
    }

    void ReadRoles(const XMLElement* roles) {
        if (roles == nullptr) {
            return;
        }
        quest::Roles& role = reading.story.roles;
        role.startingWeapon =
            RoleItem(roles, kStartingWeapon, "the starting weapon", ItemKind::Weapon);
        role.healingItem = RoleItem(roles, kHealingItem, "the healing item", ItemKind::FirstAid);
        // RoleItem has already reported a second healing item; asking OnlyChild again would report
        // it twice. The amount is read even when the item's name is blank, so both problems show.
        if (const XMLElement* healing = roles->FirstChildElement(kHealingItem)) {
            role.healing = IntegerAttribute(healing, kHeals);
        }
        role.grenade = RoleItem(roles, kGrenade, "the grenade");
        role.swapWeapon = RoleItem(roles, kSwapWeapon, "the swap weapon", ItemKind::Weapon);
        role.hackingTool = RoleItem(roles, kHackingTool, "the hacking tool");
        ForEachChild(roles, kConsoleNeeds, [&](const XMLElement* e) { ReadConsoleNeeds(e); });
        if ((reading.wakeRoom = OnlyChild(roles, kWakeRoom)) != nullptr) {
            role.wakeRoom = NameIn(reading.wakeRoom).value_or("");
        }
    }

    void ReadConsoleNeeds(const XMLElement* element) {
        std::optional<std::string> console = RequireAttribute(element, kConsole);
        std::optional<std::string> item = NameIn(element);
        if (console) {
            CheckConsole(element, *console, Tag(kConsoleNeeds), kConsole);
            // A repeated console still gets its second lock below, but ItemToActivate returns the
            // first in the list.
            if (!lockedConsoles.insert(*console).second) {
                Report(element,
                       "the console " + Quoted(*console) + " is given twice in " +
                           Tag(kConsoleNeeds) + ": keep only one",
                       kConsole);
            }
        }
        if (item) {
            CheckItem(element, *item, Tag(kConsoleNeeds));
        }
        // With an empty item stored, ItemToActivate would return an empty name instead of null,
        // and the console would seem to need an item that has no name.
        if (console && item) {
            reading.story.roles.consoleLocks.push_back({*console, *item});
        }
    }

    void ReadStep(const XMLElement* element) {
        quest::Step step;
        step.line = element->GetLineNum();
        // A step without a character is kept under an empty name, so that its other parts are
        // still checked.
        std::optional<std::string> character = RequireAttribute(element, kCharacter);
        step.character = character.value_or("");
        std::string who = character ? "the step of " + Quoted(*character) : Tag(kStep);
        if (character) {
            CheckCharacter(element, *character, Tag(kStep), kCharacter);
            // The second step is stored as well: StepOf finds the first, while CheckTakenAndGiven
            // looks at both.
            if (!stepCharacters.insert(*character).second) {
                Report(element,
                       "a second " + Tag(kStep) + " for " + Quoted(*character) +
                           ": a character has at most one step",
                       kCharacter);
            }
        }
        ForEachChild(element, kTakes, [&](const XMLElement* takes) {
            // Only blank names are dropped: "key", a blank and "rope" leave a list of two, in the
            // order written, whether or not the level defines them.
            if (std::optional<std::string> item = NameIn(takes)) {
                CheckItem(takes, *item, who);
                step.itemsTaken.push_back(*item);
            }
        });
        ForEachChild(element, kActivated, [&](const XMLElement* activated) {
            if (std::optional<std::string> console = NameIn(activated)) {
                CheckConsole(activated, *console, who);
                step.consolesActivated.push_back(*console);
            }
        });
        // A blank name leaves itemGiven empty, so that the step gives nothing, and keeps the
        // element out of gifts.
        if (const XMLElement* gives = OnlyChild(element, kGives)) {
            if (std::optional<std::string> item = NameIn(gives)) {
                CheckItem(gives, *item, who);
                step.itemGiven = *item;
                gifts.push_back(gives);
            }
        }
        // An empty text element is accepted and gives an empty text; only a missing one is
        // reported.
        if (const XMLElement* text = OnlyChild(element, kText)) {
            step.text = TextOf(text);
        } else {
            Report(element, who + " has no " + Tag(kText) + " to say when it is done");
        }
        step.endsGame = OnlyChild(element, kEndsStory) != nullptr;
        reading.story.steps.push_back(std::move(step));
    }

    // Reports each gift that some step takes, the giving step itself included. If one step gives
    // "key" and another takes "key", the report stands at the gift and names both characters.
    // StepTaking returns one step, so several takers still make one report for each gift.
    void CheckTakenAndGiven() {
        for (const XMLElement* gives : gifts) {
            // Only elements whose text NameIn accepted are in gifts, so GetText is not null here;
            // building a std::string from null would be undefined.
            std::string item = gives->GetText();
            const quest::Step* taker = reading.story.StepTaking(item);
            if (taker == nullptr) {
                continue;
            }
            // The direct parent is the step, as OnlyChild looks only among direct children. That
            // step may lack its character, hence the empty name as a fallback.
            const XMLElement* step = gives->Parent()->ToElement();
            Report(gives,
                   "the item " + Quoted(item) + " is both given (by the step of " +
                       Quoted(step->Attribute(kCharacter) ? step->Attribute(kCharacter) : "") +
                       ") and taken (by the step of " + Quoted(taker->character) +
                       "): a step may take only what the player finds, so give or take "
                       "another item");
        }
    }

    void ReadFirstTalks(const XMLElement* firstTalks) {
        if (firstTalks == nullptr) {
            return;
        }
        // One walk over all children, not one for each tag, keeps both kinds of talk in the order
        // written.
        for (const XMLElement* talk = firstTalks->FirstChildElement(); talk != nullptr;
             talk = talk->NextSiblingElement()) {
            // The string_view makes this compare characters; two char pointers would compare
            // addresses.
            bool strengthens = std::string_view(talk->Name()) == kStrengthens;
            if (!strengthens && std::string_view(talk->Name()) != kWields) {
                continue;  // Reported by CheckNames.
            }
            quest::FirstTalk rule;
            rule.effect = strengthens ? quest::FirstTalkEffect::kStrengthensWeapon
                                      : quest::FirstTalkEffect::kWieldsReward;
            // Read before the name, so that a talk with a bad bonus and no name gets both reports.
            if (strengthens) {
                rule.bonus = IntegerAttribute(talk, kBonus);
            }
            std::optional<std::string> character = NameIn(talk);
            if (!character) {
                continue;
            }
            CheckCharacter(talk, *character, Tag(talk->Name()));
            // The repeated talk is still stored, but FirstTalkOf returns the earlier one: if a
            // character first wields and then strengthens, the wielding rule is found.
            if (!firstTalkCharacters.insert(*character).second) {
                Report(talk, "the character " + Quoted(*character) + " is given twice in " +
                                 Tag(kFirstTalks) + ": keep only one");
            }
            rule.character = *character;
            reading.story.firstTalks.push_back(std::move(rule));
        }
    }

    // An empty title element gives an empty title, a missing one leaves the optional unset, so
    // that the two can be told apart; the credits work the same way.
    void ReadEnding(const XMLElement* ending) {
        if (ending == nullptr) {
            return;
        }
        if (const XMLElement* title = OnlyChild(ending, kTitle)) {
            reading.story.ending.title = TextOf(title);
        }
        if (const XMLElement* credits = OnlyChild(ending, kCredits)) {
            reading.story.ending.credits = TextOf(credits);
        }
    }
};

}  // namespace

StoryReading ReadStory(const XMLElement* story, const LevelIndex& level,
                       std::vector<LevelProblem>& problems) {
    return StoryReader(level, problems).Read(story);
}

void CheckWakeRoom(const StoryReading& reading, const std::function<bool(std::string_view)>& isRoom,
                   std::vector<LevelProblem>& problems) {
    const std::string& room = reading.story.roles.wakeRoom;
    // A blank wake room has an element but an empty name, and NameIn has already reported it;
    // without the empty test it could be reported again as an unknown room.
    if (reading.wakeRoom != nullptr && !room.empty() && !isRoom(room)) {
        problems.push_back(
            ProblemAt(reading.wakeRoom, Tag(kWakeRoom) + " names the room " + Quoted(room) +
                                            ", which the level's <rooms> do not define"));
    }
}
