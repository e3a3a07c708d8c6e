/*
 * Looks through a parsed level for two arrangements and returns a warning for each place involved.
 * FindTraps hands one vector to both finders, which only append to it, so warnings on the start
 * room come before those on characters and the result is not sorted by line. The finders read the
 * XML, and one of them asks CreateEnemy whether a robot's type is hostile.
 */
#include "tools/quill-level/TrapWarnings.h"

#include <map>
#include <optional>
#include <string>

#include "world/Enemy.h"
#include "world/Integer.h"
#include "world/LevelDiagnostics.h"
#include "world/LevelFormat.h"
#include "world/Wording.h"
#include "world/XmlWalk.h"

using tinyxml2::XMLElement;
using namespace levelfile;

namespace {

// The player starts in the last room marked.
const XMLElement* StartRoom(const XMLElement* level) {
    // Each marked room overwrites the one before: with marks in the third and seventh rooms the
    // seventh is returned, and null when no room is marked.
    const XMLElement* start = nullptr;
    ForEachChildOfFirst(level, kRooms, kRoom, [&](const XMLElement* room) {
        if (room->FirstChildElement(kStartRoom) != nullptr) {
            start = room;
        }
    });
    return start;
}

void FindHostilesAtTheStart(const XMLElement* level, std::vector<LevelProblem>& problems) {
    const XMLElement* start = StartRoom(level);
    if (start == nullptr) {
        return;
    }
    ForEachChildOfFirst(start, kEnemies, kEnemy, [&](const XMLElement* enemy) {
        std::string kind = AttributeText(enemy, kType);
        const char* text = enemy->GetText();
        // GetText gives null for an element without text, so an empty string is parsed in its
        // place.
        std::optional<std::int32_t> count = ParseInteger(text == nullptr ? "" : text);
        std::optional<Enemy> robot = CreateEnemy(kind);
        // Both optionals are tested before they are dereferenced. A count of 0 or -2, a count that
        // does not parse, or a type that CreateEnemy yields nothing for gives no warning.
        if (!count || *count <= 0 || !robot || !robot->hostile) {
            return;
        }
        LevelProblem problem = ProblemAt(
            enemy, "the start room " + Quoted(AttributeText(start, kName)) + " holds a hostile " +
                       Quoted(kind) +
                       ": the fight begins before the player's first command, and a knock-out "
                       "wakes the player in this room, in the same fight");
        problem.attribute = kType;
        problems.push_back(std::move(problem));
    });
}

void FindCharactersInSeveralRooms(const XMLElement* level, std::vector<LevelProblem>& problems) {
    // A room that names a character twice holds it once.
    std::map<std::string, std::map<std::string, const XMLElement*>> placements;
    // placements is sorted by room name, so the order of the file is kept apart here. For a
    // character in rooms B, A and B again, emplace succeeds twice and fails the third time: two
    // elements are kept, B's first and A's, and two rooms are reported.
    std::map<std::string, std::vector<const XMLElement*>> inOrder;
    ForEachChildOfFirst(level, kRooms, kRoom, [&](const XMLElement* room) {
        ForEachChildOfFirst(room, kFriendlies, kFriendly, [&](const XMLElement* friendly) {
            std::string name = AttributeText(friendly, kName);
            if (placements[name].emplace(AttributeText(room, kName), friendly).second) {
                inOrder[name].push_back(friendly);
            }
        });
    });
    for (const auto& [name, places] : inOrder) {
        if (places.size() < 2) {
            continue;
        }
        std::vector<std::string> lines;
        for (const XMLElement* place : places) {
            lines.push_back(std::to_string(place->GetLineNum()));
        }
        std::string message = "the character " + Quoted(name) + " stands in " +
                              std::to_string(places.size()) + " rooms, at lines " +
                              JoinedList(lines, "and") +
                              ": it is one character, who hands out the reward once and does its "
                              "step once; keep it in one room";
        for (const XMLElement* place : places) {
            LevelProblem problem = ProblemAt(place, message);
            problem.attribute = kName;
            problems.push_back(std::move(problem));
        }
    }
}

}  // namespace

std::vector<LevelProblem> FindTraps(const XMLElement* level) {
    std::vector<LevelProblem> problems;
    FindHostilesAtTheStart(level, problems);
    FindCharactersInSeveralRooms(level, problems);
    return problems;
}
