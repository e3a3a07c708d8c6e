#pragma once

#include <tinyxml2.h>

#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "world/LevelCheck.h"

class LevelSource;

// An element's text or an attribute's value, empty where there is none.
std::string TextOf(const tinyxml2::XMLElement* element);
std::string AttributeOf(const tinyxml2::XMLElement* element, const char* name);

// Reads the level file and runs the game's own start-up check on it: the
// problems found, every one of them (empty when the game would accept it).
// Given a list for them, the check's warnings go there.
std::vector<LevelProblem> ReadAndCheckLevel(const std::string& path,
                                            tinyxml2::XMLDocument& document,
                                            std::vector<LevelProblem>* warnings = nullptr);

// Writes each problem as "FILE:LINE: error: ..." with its line of the file
// and a caret under it (world/LevelSource.h).
void PrintErrors(const std::string& path, const std::vector<LevelProblem>& errors,
                 std::ostream& out, const std::string& severity = "error");
// The same, the lines taken from the source given.
void PrintErrors(const std::string& path, const std::vector<LevelProblem>& errors,
                 const LevelSource& source, std::ostream& out, const std::string& severity);

// A checked level loaded into a new World by the game's own loader, with the
// Player placed in its start room. The game is forgotten again at the end.
class LoadedWorld {
public:
    explicit LoadedWorld(const tinyxml2::XMLDocument& document);
    ~LoadedWorld();
    LoadedWorld(const LoadedWorld&) = delete;
    LoadedWorld& operator=(const LoadedWorld&) = delete;
};

// Where things are defined in the level file, for messages that point at a
// line. Where the loader lets a later definition of a name replace an earlier
// one, the later line is kept, so a line always belongs to the record in play.
struct LevelLines {
    int level = 0;
    int items = 0;       // the <pickables> section, or the level when missing
    int consoles = 0;    // the <specials> section, or the level
    int characters = 0;  // the <friendlies> section, or the level
    int story = 0;       // the level's own <story>; 0 when it tells the default story
    std::map<std::string, int> item;
    std::map<std::string, int> console;
    std::map<std::string, int> character;
    // Items the loader leaves out, their type being none of the four kinds.
    struct SkippedItem {
        int line = 0;
        std::string type;
        std::string name;
    };
    std::vector<SkippedItem> skippedItems;

    static LevelLines Of(const tinyxml2::XMLDocument& document);

    int ItemLine(const std::string& name) const;
    int ConsoleLine(const std::string& name) const;
    int CharacterLine(const std::string& name) const;
    int RoomLine(std::string_view name) const;
    // The line of a way of a room; the room's line when the way is not known.
    int WayLine(std::string_view room, std::string_view direction) const;

private:
    // The rooms' lines are read at the first question about a room: most
    // levels give no warning about one, and a station may have a hundred
    // thousand rooms. The document outlives the lines.
    const tinyxml2::XMLElement* levelElement = nullptr;
    mutable bool roomsRead = false;
    mutable std::unordered_map<std::string, int> room;
    // room name -> direction -> the line of that way.
    mutable std::unordered_map<std::string, std::map<std::string, int>> way;

    void ReadRoomLines() const;
};
