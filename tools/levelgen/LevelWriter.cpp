/*
 * Appends a generated station to a string as XML, record by record, with no document built in
 * memory. Each function wraps the caller's string in its own short-lived XmlLines, which holds
 * only a reference, so the text lands in the order of the calls. WriteLevelStart goes first and
 * leaves the level element open; nothing here writes the lines at depth 1 or the closing tag, so
 * those are up to the caller. Texts are not escaped here and must already be fit for XML.
 */
#include "tools/levelgen/LevelWriter.h"

#include "tools/levelgen/XmlLines.h"
#include "world/LevelFormat.h"

using namespace levelfile;

namespace {

// The depths of the level's elements.
constexpr int kThing = 2;
constexpr int kPart = 3;
constexpr int kEntry = 4;

// Each item becomes an entry with the count 1. A name that is in the list twice gives two entries,
// not one with the count 2.
void WriteRoomItems(XmlLines& xml, const std::vector<std::string>& items) {
    if (items.empty()) {
        return;
    }
    xml.Open(kPart, kPickables);
    for (const std::string& item : items) {
        xml.Element(kEntry, kObject, "1", {kName, item});
    }
    xml.Close(kPart, kPickables);
}

void WriteRoomRobots(XmlLines& xml, const std::vector<std::pair<const char*, int>>& robots) {
    if (robots.empty()) {
        return;
    }
    xml.Open(kPart, kEnemies);
    for (const auto& [kind, number] : robots) {
        // The kind goes into the attribute and the number into the content, so two pairs of the
        // same kind stay two entries.
        xml.Element(kEntry, kEnemy, std::to_string(number), {kType, kind});
    }
    xml.Close(kPart, kEnemies);
}

// Unlike the other lists of a room, this one is written even when it is empty.
void WriteRoomWays(XmlLines& xml,
                   const std::vector<std::pair<std::string_view, std::string>>& ways) {
    xml.Open(kPart, kWaypoint);
    for (const auto& [direction, to] : ways) {
        xml.Element(kEntry, kRoom, to, {kDirection, direction});
    }
    xml.Close(kPart, kWaypoint);
}

void WriteRoomCharacters(XmlLines& xml, const std::vector<std::string>& characters) {
    if (characters.empty()) {
        return;
    }
    xml.Open(kPart, kFriendlies);
    for (const std::string& character : characters) {
        xml.Empty(kEntry, kFriendly, {kName, character});
    }
    xml.Close(kPart, kFriendlies);
}

}  // namespace

// Every field has to be reset here: one left out would carry over into the next room written from
// the same record.
void RoomContents::Clear() {
    start = false;
    keycard = nullptr;
    items.clear();
    console.clear();
    robots.clear();
    ways.clear();
    characters.clear();
}

void WriteLevelStart(std::string& out, int rooms, int width) {
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<!-- A generated station: " + std::to_string(rooms) + " rooms on a grid " +
           std::to_string(width) + " rooms wide. -->\n";
    XmlLines(out).Open(0, kLevel);
}

void WriteItem(std::string& out, const Item& item) {
    XmlLines xml(out);
    xml.Open(kThing, kPickable, {kType, item.type});
    xml.Element(kPart, kName, item.name);
    xml.Element(kPart, kDescription, item.description);
    // A null number leaves the line out and value is then ignored. With kDamage and 25, the line
    // is a damage element that holds 25.
    if (item.number != nullptr) {
        xml.Element(kPart, item.number, std::to_string(item.value));
    }
    xml.Close(kThing, kPickable);
}

void WriteConsole(std::string& out, const Console& console) {
    XmlLines xml(out);
    xml.Open(kThing, kSpecial);
    xml.Element(kPart, kName, console.name);
    xml.Element(kPart, kDescription, console.description);
    xml.Close(kThing, kSpecial);
}

void WriteCharacter(std::string& out, const Character& character) {
    XmlLines xml(out);
    xml.Open(kThing, kFriendly);
    xml.Element(kPart, kName, character.name);
    xml.Element(kPart, kReward, character.reward);
    xml.Element(kPart, kDialog, character.dialog);
    xml.Element(kPart, kDescription, character.description);
    xml.Close(kThing, kFriendly);
}

void WriteRoom(std::string& out, const RoomTexts& texts, const RoomContents& contents) {
    XmlLines xml(out);
    xml.Open(kThing, kRoom, {kName, texts.name});
    if (contents.start) {
        xml.Empty(kPart, kStartRoom);
    }
    xml.Element(kPart, kDescription, texts.description);
    xml.Element(kPart, kAction, texts.action);
    // The lock follows from the pointer alone, so the yes or no and the keycard line below cannot
    // disagree. A keycard that points to an empty string would still count as locked.
    xml.Element(kPart, kLocked, contents.keycard != nullptr ? kYes : kNo);
    if (contents.keycard != nullptr) {
        xml.Element(kPart, kKeycard, contents.keycard);
    }
    WriteRoomItems(xml, contents.items);
    if (!contents.console.empty()) {
        xml.Element(kPart, kSpecial, contents.console);
    }
    WriteRoomRobots(xml, contents.robots);
    WriteRoomWays(xml, contents.ways);
    WriteRoomCharacters(xml, contents.characters);
    xml.Close(kThing, kRoom);
}
