/*
 * Reads and checks a level file, prints its problems, loads a checked level into the game and
 * finds the lines on which its things stand. ReadAndCheckLevel fills the caller's document, and a
 * LoadedWorld or a LevelLines is then built from it. LevelLines::Of reads the lines of items,
 * consoles and characters at once but leaves the rooms to ReadRoomLines, which RoomLine and
 * WayLine call first. The World and the Player are reached through GetInstance, so constructing a
 * second LoadedWorld drops the game of the first.
 */
#include "tools/quill-level/LoadedLevel.h"

#include "game/Game.h"
#include "world/LevelFormat.h"
#include "world/LevelSource.h"
#include "world/Object.h"
#include "world/Player.h"
#include "world/World.h"
#include "world/XmlWalk.h"

using tinyxml2::XMLElement;
using namespace levelfile;

namespace {

// The fallback line for things of a section: its own, or the level's where the section is missing.
// The level must not be null.
int SectionLine(const XMLElement* level, const char* section) {
    const XMLElement* element = level->FirstChildElement(section);
    return (element != nullptr ? element : level)->GetLineNum();
}

template <typename Lines>
int LineIn(const Lines& lines, const std::string& name, int otherwise) {
    // find, unlike operator[], adds no entry for an unknown name and works on the const maps.
    auto found = lines.find(name);
    return found == lines.end() ? otherwise : found->second;
}

}  // namespace

std::string TextOf(const XMLElement* element) {
    // GetText gives null for an element such as <name/>, and a std::string must not be built from
    // null.
    const char* text = element == nullptr ? nullptr : element->GetText();
    return text == nullptr ? std::string() : std::string(text);
}

std::string AttributeOf(const XMLElement* element, const char* name) {
    const char* value = element->Attribute(name);
    return value == nullptr ? std::string() : std::string(value);
}

std::vector<LevelProblem> ReadAndCheckLevel(const std::string& path,
                                            tinyxml2::XMLDocument& document,
                                            std::vector<LevelProblem>* warnings) {
    // A problem from ReadLevelFile is the whole result: CheckLevel does not run, and `warnings`
    // stays untouched.
    if (std::optional<LevelProblem> problem = ReadLevelFile(path, document)) {
        return {*problem};
    }
    return CheckLevel(document, warnings);
}

void PrintErrors(const std::string& path, const std::vector<LevelProblem>& errors,
                 std::ostream& out, const std::string& severity) {
    // Without problems no LevelSource is made from the path.
    if (!errors.empty()) {
        PrintErrors(path, errors, LevelSource(path), out, severity);
    }
}

void PrintErrors(const std::string& path, const std::vector<LevelProblem>& errors,
                 const LevelSource& source, std::ostream& out, const std::string& severity) {
    for (const LevelProblem& problem : errors) {
        // A problem marked `fails` reads "error" even in a list printed with a milder severity.
        out << Diagnostic(path, problem, source, problem.fails ? "error" : severity);
    }
}

LoadedWorld::LoadedWorld(const tinyxml2::XMLDocument& document) {
    ForgetGame();
    World::GetInstance().LoadLevel(document.RootElement());
    // Called for its effect alone. The Player is placed in the start room, so this has to follow
    // LoadLevel.
    Player::GetInstance();
}

LoadedWorld::~LoadedWorld() {
    ForgetGame();
}

namespace {

void ReadItemLines(const XMLElement* level, LevelLines& lines) {
    ForEachChildOfFirst(level, kPickables, kPickable, [&](const XMLElement* itemElement) {
        // The same test as the loader's: items of unknown kinds never enter the game.
        std::string type = AttributeOf(itemElement, kType);
        std::string name = TextOf(itemElement->FirstChildElement(kName));
        if (FindItemKind(type) != nullptr) {
            lines.item[name] = itemElement->GetLineNum();
        } else {
            // Kept out of `item`, where it would overwrite the line of a loaded item of the same
            // name. The list also keeps duplicates.
            lines.skippedItems.push_back({itemElement->GetLineNum(), type, name});
        }
    });
}

// The line of each thing of the section by the text of its <name>.
void ReadNamedLines(const XMLElement* level, const char* section, const char* thing,
                    std::map<std::string, int>& lines) {
    ForEachChildOfFirst(level, section, thing, [&](const XMLElement* element) {
        lines[TextOf(element->FirstChildElement(kName))] = element->GetLineNum();
    });
}

}  // namespace

LevelLines LevelLines::Of(const tinyxml2::XMLDocument& document) {
    LevelLines lines;
    const XMLElement* level = document.RootElement();
    if (level == nullptr) {
        return lines;
    }
    lines.level = level->GetLineNum();
    lines.items = SectionLine(level, kPickables);
    lines.consoles = SectionLine(level, kSpecials);
    lines.characters = SectionLine(level, kFriendlies);
    if (const XMLElement* story = level->FirstChildElement(kStory)) {
        lines.story = story->GetLineNum();
    }
    ReadItemLines(level, lines);
    ReadNamedLines(level, kSpecials, kSpecial, lines.console);
    ReadNamedLines(level, kFriendlies, kFriendly, lines.character);
    lines.levelElement = level;
    return lines;
}

void LevelLines::ReadRoomLines() const {
    if (roomsRead || levelElement == nullptr) {
        return;
    }
    // A flag rather than a test for empty maps, so a level without rooms is not walked again at
    // each question.
    roomsRead = true;
    ForEachChildOfFirst(levelElement, kRooms, kRoom, [&](const XMLElement* roomElement) {
        std::string name = AttributeOf(roomElement, kName);
        room[name] = roomElement->GetLineNum();
        // A later room of the same name replaces the earlier one with all its ways.
        std::map<std::string, int>& ways = way[name];
        // If a first "Hall" has a way North and a second has just East, North must no longer be
        // found and WayLine gives the second Hall's line.
        ways.clear();
        ForEachChildOfFirst(roomElement, kWaypoint, kRoom, [&](const XMLElement* wayElement) {
            ways[AttributeOf(wayElement, kDirection)] = wayElement->GetLineNum();
        });
    });
}

int LevelLines::ItemLine(const std::string& name) const {
    return LineIn(item, name, items);
}
int LevelLines::ConsoleLine(const std::string& name) const {
    return LineIn(console, name, consoles);
}
int LevelLines::CharacterLine(const std::string& name) const {
    return LineIn(character, name, characters);
}
int LevelLines::RoomLine(std::string_view name) const {
    ReadRoomLines();
    return LineIn(room, std::string(name), level);
}
// Falls back in two steps: an unknown direction gives the room's line, an unknown room the
// level's.
int LevelLines::WayLine(std::string_view roomName, std::string_view direction) const {
    ReadRoomLines();
    auto ways = way.find(std::string(roomName));
    return ways == way.end() ? RoomLine(roomName)
                             : LineIn(ways->second, std::string(direction), RoomLine(roomName));
}
