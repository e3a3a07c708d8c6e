/*
 * Finds list sections that occur more than once under one parent and words a problem for each
 * later one. Find searches the level element first, then each room of the first rooms element.
 * FindIn remembers the first child of each section's name, and Report points every further one
 * back to it. The problems gather in a member, so they come out with the level's own first and
 * then room by room.
 */
#include "tools/quill-level/RepeatedSections.h"

#include <string>

#include "world/LevelDiagnostics.h"
#include "world/LevelFormat.h"

using tinyxml2::XMLElement;

namespace {

using levelfile::Element;

// The sections of the format that hold a list, each read only from the
// first element of its name.
constexpr Element kSections[] = {
    Element::Items,     Element::Consoles,   Element::Characters, Element::Rooms,
    Element::RoomItems, Element::RoomRobots, Element::RoomWays,   Element::RoomCharacters,
};

class RepeatFinder {
public:
    std::vector<LevelProblem> Find(const XMLElement* level) {
        FindIn(level, Element::Level, "");
        const XMLElement* rooms = level->FirstChildElement(levelfile::kRooms);
        if (rooms != nullptr) {
            for (const XMLElement* room = rooms->FirstChildElement(levelfile::kRoom);
                 room != nullptr; room = room->NextSiblingElement(levelfile::kRoom)) {
                const char* name = room->Attribute(levelfile::kName);
                FindIn(room, Element::Room,
                       name == nullptr ? " in a <room>" : " in room " + Quoted(Escaped(name)));
            }
        }
        // A member is not moved by a plain return, so std::move saves a copy. The finder's list is
        // given up by this, and each search makes a new finder.
        return std::move(problems);
    }

private:
    std::vector<LevelProblem> problems;

    // One walk over the parent's children; most have no section at all.
    void FindIn(const XMLElement* parent, Element parentElement, const std::string& where) {
        // One slot for each entry of kSections, null until that section is met. The slots start
        // afresh for each parent, so a section in one room is no repeat of the same section in
        // another.
        const XMLElement* firsts[std::size(kSections)] = {};
        for (const XMLElement* child = parent->FirstChildElement(); child != nullptr;
             child = child->NextSiblingElement()) {
            for (std::size_t at = 0; at < std::size(kSections); ++at) {
                const levelfile::FormatElement& section = levelfile::ElementOf(kSections[at]);
                // The name alone is not enough: a section counts only under the parent that the
                // format gives it.
                if (section.parent != parentElement ||
                    std::string_view(section.name) != child->Name()) {
                    continue;
                }
                if (firsts[at] == nullptr) {
                    firsts[at] = child;
                } else {
                    // The slot keeps the first element, so a third one gets its own problem and
                    // also points to the first, not to the second.
                    Report(child, firsts[at], kSections[at], where);
                }
            }
        }
    }

    void Report(const XMLElement* again, const XMLElement* first, Element section,
                const std::string& where) {
        const char* name = levelfile::ElementOf(section).name;
        std::vector<const levelfile::FormatElement*> entries = levelfile::ChildrenOf(section);
        // The advice can name the entries only when the section holds a single kind of them.
        std::string what = entries.size() == 1 ? "its " + Tag(entries.front()->name) + " elements"
                                               : std::string("what it holds");
        LevelProblem problem = ProblemAt(
            again, Tag(name) + " is given more than once" + where +
                       ": the game reads only the first, at line " +
                       std::to_string(first->GetLineNum()) + ", and leaves this one out; move " +
                       what + " into the first " + Tag(name) + " and remove this one");
        problem.fails = true;
        problems.push_back(std::move(problem));
    }
};

}  // namespace

// The level must not be null, as its children are read at once.
std::vector<LevelProblem> FindRepeatedSections(const XMLElement* level) {
    return RepeatFinder().Find(level);
}
