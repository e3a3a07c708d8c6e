/*
 * Builds the text of special levels: a chain of locked rooms, decks with a locked vault each, a
 * hub with many ways, and a generated station with some rooms' robots replaced. The first three
 * describe their rooms as Places and pass them to Level, which writes items and rooms through the
 * generator's writers. The last edits the generator's finished text instead, so it relies on the
 * exact indentation and tags those writers produce.
 */
#include "bench/StressLevels.h"

#include <string_view>
#include <utility>
#include <vector>

#include "tools/levelgen/LevelGenerator.h"
#include "tools/levelgen/LevelWriter.h"
#include "tools/levelgen/XmlLines.h"
#include "world/Directions.h"
#include "world/LevelFormat.h"
#include "world/Vocabulary.h"

using namespace levelfile;

namespace {

// The depths the generator writes its elements at.
constexpr int kListDepth = 1;
constexpr int kRoomDepth = 2;
constexpr int kPartDepth = 3;
constexpr int kEntryDepth = 4;

// A room before it is written. Each way pairs a direction with the name of the room it leads to;
// the direction is only a view, so its text must outlive the Place.
struct Place {
    std::string name;
    std::string keyCard;  // locked by it; open when empty
    std::string item;     // lying here; none when empty
    std::vector<std::pair<std::string_view, std::string>> ways;
};

void WritePlace(std::string& out, const Place& place, bool start, RoomContents& contents) {
    // One RoomContents serves all rooms in turn; without clearing it, items of the previous room
    // would carry over.
    contents.Clear();
    contents.start = start;
    // An open room passes null, not an empty name.
    contents.keycard = place.keyCard.empty() ? nullptr : place.keyCard.c_str();
    if (!place.item.empty()) {
        contents.items.push_back(place.item);
    }
    contents.ways = place.ways;
    WriteRoom(out, {place.name, place.name + ".", "Nothing stirs."}, contents);
}

// The rifle goes into every level, even one without keys. The type is a parameter so that a level
// can declare its key cards as something else.
void WriteItems(std::string& out, const std::vector<std::string>& keyCards,
                const char* keyCardType) {
    XmlLines(out).Open(kListDepth, kPickables);
    WriteItem(out, {kWeaponType, quest::kPulseRifle, "A rifle.", kDamage, 25});
    for (const std::string& key : keyCards) {
        WriteItem(out, {keyCardType, key, "A key card."});
    }
    XmlLines(out).Close(kListDepth, kPickables);
}

// The first place becomes the start room. All the writers append to the same string, so the order
// of the calls is the order of the file: items first, then rooms.
std::string Level(const std::vector<std::string>& keyCards, const std::vector<Place>& places,
                  const char* keyCardType = kElectronicType) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    XmlLines xml(out);
    xml.Open(0, kLevel);
    WriteItems(out, keyCards, keyCardType);
    xml.Open(kListDepth, kRooms);
    RoomContents contents;
    for (std::size_t index = 0; index < places.size(); ++index) {
        WritePlace(out, places[index], index == 0, contents);
    }
    xml.Close(kListDepth, kRooms);
    xml.Close(0, kLevel);
    return out;
}

std::string Numbered(const char* name, int number) {
    return std::string(name) + " " + std::to_string(number);
}

// A room's robots as the generator writes them: 1,000 Dreadbots.
std::string DreadbotLines() {
    std::string lines;
    XmlLines xml(lines);
    xml.Open(kPartDepth, kEnemies);
    xml.Element(kEntryDepth, kEnemy, "1000", {kType, quest::kDreadbot});
    xml.Close(kPartDepth, kEnemies);
    return lines;
}

// The room's own robots, if it has any, taken out, and the Dreadbots put in
// before its end tag.
void ReplaceRobots(std::string& room, const std::string& dreadbots) {
    // The tags come from the same writer at the same depth, so the search text matches the
    // generator's, indentation included.
    std::string open;
    XmlLines(open).Open(kPartDepth, kEnemies);
    std::string close;
    XmlLines(close).Close(kPartDepth, kEnemies);
    if (std::size_t first = room.find(open); first != std::string::npos) {
        // Searching from the start tag finds the end tag that belongs to it; adding its length
        // takes the tag out as well.
        std::size_t last = room.find(close, first) + close.size();
        room.erase(first, last - first);
    }
    std::string roomEnd;
    XmlLines(roomEnd).Close(kRoomDepth, kRoom);
    // The room must end exactly with its end tag, as the piece cut out by DreadbotLevel does.
    room.insert(room.size() - roomEnd.size(), dreadbots);
}

}  // namespace

// Each room holds the key to the next, so the chain opens only in order. With 3 rooms, Cell 0 is
// open and holds Cell Key 1, Cell 1 needs it and holds Cell Key 2, and Cell 2 needs that and holds
// nothing.
std::string KeyChainLevel(int rooms) {
    std::vector<std::string> keyCards;
    std::vector<Place> places(rooms);
    for (int index = 0; index < rooms; ++index) {
        Place& place = places[index];
        place.name = Numbered("Cell", index);
        if (index > 0) {
            place.keyCard = Numbered("Cell Key", index);
            keyCards.push_back(place.keyCard);
            place.ways.emplace_back(kWest.name, Numbered("Cell", index - 1));
        }
        if (index + 1 < rooms) {
            place.item = Numbered("Cell Key", index + 1);
            place.ways.emplace_back(kEast.name, Numbered("Cell", index + 1));
        }
    }
    return Level(keyCards, places);
}

namespace {

// The decks and vaults of VaultsLevel; with slips, each deck has a way
// "Aside" to a room named almost as it is, which the level lacks.
std::vector<Place> VaultPlaces(int openRooms, std::vector<std::string>& keyCards, bool slips) {
    // Each index adds a deck and then its vault, so Deck 0 comes first and becomes the start room.
    std::vector<Place> places;
    for (int index = 0; index < openRooms; ++index) {
        Place deck{Numbered("Deck", index), "", "", {{kDown.name, Numbered("Vault", index)}}};
        if (slips) {
            deck.ways.emplace_back("Aside", Numbered("Dek", index));
        }
        if (index > 0) {
            deck.ways.emplace_back(kWest.name, Numbered("Deck", index - 1));
        }
        if (index + 1 < openRooms) {
            deck.ways.emplace_back(kEast.name, Numbered("Deck", index + 1));
        }
        std::string key = Numbered("Vault Key", index);
        keyCards.push_back(key);
        places.push_back(std::move(deck));
        // The key that locks the vault lies inside that same vault and nowhere else, so it cannot
        // be fetched from outside.
        places.push_back(
            {Numbered("Vault", index), key, key, {{kUp.name, Numbered("Deck", index)}}});
    }
    return places;
}

// Every item lying in a room, the count of it changed to 2.
std::string WithCountsOfTwo(std::string text) {
    // The bracket before the digit and the end tag after it keep counts such as 10 or 21 from
    // matching.
    const std::string one = ">1</" + std::string(kObject) + ">";
    const std::string two = ">2</" + std::string(kObject) + ">";
    // Both texts have the same length and the new one cannot match again, so searching on from the
    // same place moves forward.
    for (std::size_t at = text.find(one); at != std::string::npos; at = text.find(one, at)) {
        text.replace(at, one.size(), two);
    }
    return text;
}

}  // namespace

// Gives twice openRooms rooms: a row of open decks, each with a vault below it.
std::string VaultsLevel(int openRooms) {
    std::vector<std::string> keyCards;
    std::vector<Place> places = VaultPlaces(openRooms, keyCards, false);
    return Level(keyCards, places);
}

// Differs from VaultsLevel in three ways: the "Aside" ways lead to rooms that do not exist, the
// item counts are 2, and the keys are declared with the weapon type although rooms are still
// locked by them.
std::string VaultSlipsLevel(int openRooms) {
    std::vector<std::string> keyCards;
    std::vector<Place> places = VaultPlaces(openRooms, keyCards, true);
    return WithCountsOfTwo(Level(keyCards, places, kWeaponType));
}

std::string OneRoomOfManyWaysLevel(int ways) {
    // The hub's ways hold views into these strings, so the vector must stay alive and unchanged
    // until Level returns.
    std::vector<std::string> directions;
    directions.reserve(ways);
    for (int index = 0; index < ways; ++index) {
        directions.push_back(Numbered("Way", index));
    }
    std::vector<Place> places(1);
    places[0].name = "Hub";
    for (int index = 0; index < ways; ++index) {
        std::string room = Numbered("Spoke", index);
        // Indexed anew each time round, since the push_back below may move the places and leave a
        // kept reference dangling.
        places[0].ways.emplace_back(directions[index], room);
        places.push_back({room, "", "", {{kDown.name, "Hub"}}});
    }
    return Level({}, places);
}

// Replaces the robots of every third room in file order: of 7 rooms, those at index 2 and 5. The
// first room keeps its own.
std::string DreadbotLevel(int rooms) {
    const std::string generated = GenerateLevel(rooms, 1);
    // Appended piece by piece: GCC 12 sees a false overlap (-Wrestrict) in
    // a literal added to a temporary string.
    std::string roomStart = "\n";
    // The newline and the exact indentation pin the match to rooms of the list, because ways use
    // the same element name deeper down. The blank after the name shuts out longer names that
    // begin alike.
    roomStart.append(kRoomDepth * 2, ' ');
    roomStart += '<';
    roomStart += kRoom;
    roomStart += ' ';
    std::string roomEnd;
    XmlLines(roomEnd).Close(kRoomDepth, kRoom);
    const std::string dreadbots = DreadbotLines();
    std::string out;
    // Only spares reallocations; the text may grow past it.
    out.reserve(generated.size() + static_cast<std::size_t>(rooms) * 30);
    std::size_t copied = 0;
    int index = 0;
    for (std::size_t at = generated.find(roomStart); at != std::string::npos;
         at = generated.find(roomStart, at + 1), ++index) {
        // Skipped rooms are not lost: they are copied along with the text before the next replaced
        // room, or by the last append.
        if (index % 3 != 2) {
            continue;
        }
        std::size_t end = generated.find(roomEnd, at) + roomEnd.size();
        std::string room = generated.substr(at, end - at);
        ReplaceRobots(room, dreadbots);
        out.append(generated, copied, at - copied);
        out += room;
        copied = end;
    }
    // Copies what follows the last replaced room. With fewer than three rooms nothing was
    // replaced, and this copies the whole generated text.
    out.append(generated, copied, std::string::npos);
    return out;
}
