#include "tools/levelgen/LevelGenerator.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include "tools/levelgen/LevelWriter.h"
#include "tools/levelgen/QuestCatalogue.h"
#include "tools/levelgen/Shuffle.h"
#include "tools/levelgen/WordLists.h"
#include "tools/levelgen/XmlLines.h"
#include "world/Directions.h"
#include "world/LevelFormat.h"
#include "world/Story.h"
#include "world/Vocabulary.h"

namespace {

using namespace levelfile;

// Writes the level as it makes it, with memory that does not grow with the
// rooms. Every room's texts come from a place of the random sequence of their
// own (five numbers a room, in room order), so a room is made again when it
// is written, or named as a neighbour. Everything else a room holds is
// worked out from the room alone, through shuffles that are computed, not
// stored: the room's place in a shuffle says what stands there. What is kept
// for the whole station is the quest's few placements.
class LevelGenerator {
public:
    LevelGenerator(int roomCount, unsigned seedGiven)
        : seed(seedGiven),
          count(roomCount),
          openCount(static_cast<std::uint64_t>(roomCount) - 2),
          storeCount(static_cast<std::uint64_t>(roomCount / 4)),
          crewCount(static_cast<std::uint64_t>(roomCount / 25)),
          painKillerCount(static_cast<std::uint64_t>(roomCount / 10)),
          consoleCount(static_cast<std::uint64_t>(roomCount / 20)),
          androidCount(static_cast<std::uint64_t>(roomCount / 5)),
          openOrder(openCount, Draws(kShuffleKeys, 0)),
          thingRooms(static_cast<std::uint64_t>(roomCount), Draws(kShuffleKeys, 16)),
          painKillerRooms(static_cast<std::uint64_t>(roomCount), Draws(kShuffleKeys, 32)),
          androidRooms(static_cast<std::uint64_t>(roomCount) - 1, Draws(kShuffleKeys, 48)) {
        while (width * width < count) {
            ++width;
        }
    }

    void Generate(std::ostream& stream) {
        Output out(stream);
        PlaceQuest();
        WriteLevelStart(out.text, count, width);
        WriteThings(out);
        XmlLines xml(out.text);
        xml.Open(1, kRooms);
        RoomContents contents;
        for (int index = 0; index < count; ++index) {
            Gather(index, contents);
            WriteRoom(out.text, TextsOf(index), contents);
            out.MaybeFlush();
        }
        xml.Close(1, kRooms);
        xml.Close(0, kLevel);
        out.Flush();
    }

private:
    static constexpr std::uint64_t kDrawsPerRoom = 5;
    static constexpr std::uint64_t kDrawsPerStoreItem = 4;

    // The random sequence is cut into streams far apart, one for each kind of
    // number, each read from anywhere: a thing's numbers come from its own
    // place of its stream. The rooms' texts use the first.
    enum Stream : std::uint64_t {
        kRoomTextDraws,
        kStoreItemDraws,
        kConsoleDraws,
        kAndroidDraws,
        kShuffleKeys
    };
    static constexpr std::uint64_t kStreamLength = std::uint64_t{1} << 40;

    // Text gathered in pieces and handed to the stream as each fills.
    // The text is written in pieces; the first piece the stream refuses
    // ends the generation, with the reason the system gave.
    struct Output {
        explicit Output(std::ostream& streamGiven) : stream(streamGiven) {}
        void Flush() {
            errno = 0;
            stream.write(text.data(), static_cast<std::streamsize>(text.size()));
            text.clear();
            if (!stream) {
                throw std::runtime_error(errno != 0 ? std::generic_category().message(errno)
                                                    : "the output refused the text");
            }
        }
        void MaybeFlush() {
            if (text.size() >= kPieceBytes) {
                Flush();
            }
        }
        static constexpr std::size_t kPieceBytes = 1 << 16;
        std::ostream& stream;
        std::string text;
    };

    // A quest thing put into a room.
    struct Placement {
        std::uint32_t room;
        enum class Kind { Item, Console, Character } kind;
        const char* name;
    };

    // An item of the stores, and the title of the crew member who hands it
    // out when it is one of the first crewCount.
    struct StoreItem {
        const ItemFamily* family;
        const char* name;
        int value;
        const char* title;
    };

    unsigned seed;
    int count;
    int width = 1;
    // The rooms but the start room (the first) and the Nav Deck (the last).
    std::uint64_t openCount;
    std::uint64_t storeCount;
    std::uint64_t crewCount;
    std::uint64_t painKillerCount;
    std::uint64_t consoleCount;
    std::uint64_t androidCount;
    // The open rooms in the order the quest takes them: the Med Bay, then the
    // quest's consoles, characters and items, then the hostile robots. The
    // consoles beyond the quest take the order from its end.
    Shuffle openOrder;
    // Store item or crew member i stands in the room at place i, when i is below storeCount.
    Shuffle thingRooms;
    // A Pain Killer lies in each room at a place below painKillerCount.
    Shuffle painKillerRooms;
    // Androids stand in each room but the start room at a place below androidCount.
    Shuffle androidRooms;
    std::uint64_t questPlaces = 0;
    std::uint32_t medBay = 0;
    std::vector<Placement> questPlacements;
    QuestCatalogue catalogue = MakeQuestCatalogue();

    int NavDeck() const { return count - 1; }

    Random At(std::uint64_t draw) const {
        Random random(seed);
        random.Skip(draw);
        return random;
    }

    Random Draws(Stream stream, std::uint64_t at) const { return At(stream * kStreamLength + at); }

    // The room at the next place of the open rooms' order, round again when
    // all are taken (only in the smallest stations).
    std::uint32_t NextOpenRoom() {
        return static_cast<std::uint32_t>(1 + openOrder.At(questPlaces++ % openCount));
    }

    StoreItem StoreItemAt(std::uint64_t index) const {
        Random random = Draws(kStoreItemDraws, kDrawsPerStoreItem * index);
        StoreItem item{};
        item.family = &random.Pick(kItemFamilies);
        item.name = item.family->names[random.Below(4)];
        item.value = 10 + static_cast<int>(random.Below(50));
        item.title = random.Pick(kCrewTitles);
        return item;
    }

    static std::string Numbered(const char* name, std::uint64_t index) {
        return std::string(name) + " " + std::to_string(index + 1);
    }

    std::string ConsoleName(std::uint64_t index) const {
        return Numbered(Draws(kConsoleDraws, index).Pick(kConsoleKinds), index);
    }

    std::string RoomName(int index) const {
        if (index == NavDeck()) {
            return quest::kNavDeck;
        }
        if (static_cast<std::uint32_t>(index) == medBay) {
            return quest::kMedBay;
        }
        Random random = Draws(kRoomTextDraws, kDrawsPerRoom * static_cast<std::uint64_t>(index));
        return std::string(random.Pick(kRoomKinds)) + " " + std::to_string(index + 1);
    }

    RoomTexts TextsOf(int index) const {
        Random random = Draws(kRoomTextDraws, kDrawsPerRoom * static_cast<std::uint64_t>(index));
        RoomTexts room;
        room.name = std::string(random.Pick(kRoomKinds)) + " " + std::to_string(index + 1);
        room.description = room.name + ", section " + std::to_string(index / width + 1) + "-" +
                           std::to_string(index % width + 1) + " of the station. " +
                           random.PickTwo(kRoomFeatures, ". ") + ".";
        room.action = random.PickTwo(kRoomEvents, " ");
        if (index == 0) {
            room.action =
                "Your shuttle docks and the airlock cycles. The station is silent but "
                "for the alarms. " +
                room.action;
        }
        if (index == NavDeck()) {
            room.name = quest::kNavDeck;
            room.description =
                "The Nav Deck, the station's steering room, its screens dark but for one.";
            room.action = "The door slides open with the new key card. Someone is still here.";
        } else if (static_cast<std::uint32_t>(index) == medBay) {
            room.name = quest::kMedBay;
            room.description =
                "The Med Bay: rows of beds, most of them empty, and a humming "
                "auto-doc in the corner.";
        }
        return room;
    }

    // The quest's things, each in a room of its own: the ending's in the Nav
    // Deck, the others in the first rooms of the open rooms' order, after the
    // Med Bay.
    void PlaceQuest() {
        PlaceEnding();
        medBay = NextOpenRoom();
        QuestThings things = WhatTheQuestNeeds();
        for (const char* console : things.consoles) {
            questPlacements.push_back({NextOpenRoom(), Placement::Kind::Console, console});
        }
        for (const char* character : things.characters) {
            questPlacements.push_back({NextOpenRoom(), Placement::Kind::Character, character});
        }
        for (const char* item : things.items) {
            questPlacements.push_back({NextOpenRoom(), Placement::Kind::Item, item});
        }
    }

    // The last room of the grid: taking it away leaves the others linked, so
    // the Nav Deck never stands between the player and the rest. The ending's
    // character and console wait behind the lock.
    void PlaceEnding() {
        const quest::Step& ending = *quest::DefaultStory().EndingStep();
        auto navDeck = static_cast<std::uint32_t>(NavDeck());
        questPlacements.push_back(
            {navDeck, Placement::Kind::Console, ending.consolesActivated.front().c_str()});
        questPlacements.push_back({navDeck, Placement::Kind::Character, ending.character.c_str()});
    }

    // The items, then the consoles, then the characters, each written as it is made.
    void WriteThings(Output& out) const {
        WriteItems(out);
        WriteConsoles(out);
        WriteCharacters(out);
    }

    void WriteItems(Output& out) const {
        XmlLines(out.text).Open(1, kPickables);
        for (const Item& item : catalogue.items) {
            WriteItem(out.text, item);
        }
        for (std::uint64_t index = 0; index < storeCount; ++index) {
            StoreItem item = StoreItemAt(index);
            std::string type = item.family->type;
            const char* number = type == kWeaponType     ? kDamage
                                 : type == kFirstAidType ? kHealth
                                                         : nullptr;
            WriteItem(out.text, {type, Numbered(item.name, index), item.family->description, number,
                                 item.value});
            out.MaybeFlush();
        }
        XmlLines(out.text).Close(1, kPickables);
    }

    void WriteConsoles(Output& out) const {
        XmlLines(out.text).Open(1, kSpecials);
        for (const Console& console : catalogue.consoles) {
            WriteConsole(out.text, console);
        }
        for (std::uint64_t index = 0; index < consoleCount; ++index) {
            std::string name = ConsoleName(index);
            WriteConsole(out.text, {name, "A wall panel, " + name + ", blinking patiently."});
            out.MaybeFlush();
        }
        XmlLines(out.text).Close(1, kSpecials);
    }

    void WriteCharacters(Output& out) const {
        XmlLines(out.text).Open(1, kFriendlies);
        for (const Character& character : catalogue.characters) {
            WriteCharacter(out.text, character);
        }
        for (std::uint64_t index = 0; index < crewCount; ++index) {
            StoreItem item = StoreItemAt(index);
            std::string reward = Numbered(item.name, index);
            std::string character = Numbered(item.title, index);
            WriteCharacter(out.text, {character, reward,
                                      "\"You made it through the robots? Here, take this " +
                                          reward + ", I will not need it.\"",
                                      character + ", one of the crew, tired but unhurt."});
            out.MaybeFlush();
        }
        XmlLines(out.text).Close(1, kFriendlies);
    }

    // The hostile robot at a place past the quest's rooms: Ingenoids first,
    // one for every 25 rooms, then a Mortroid for every 100 and a Dreadbot
    // for every 250.
    const char* HostileRobot(std::uint64_t index) const {
        auto rooms = static_cast<std::uint64_t>(count);
        if (index < rooms / 25) {
            return quest::kIngenoid;
        }
        return index < rooms / 25 + rooms / 100 ? quest::kMortroid : quest::kDreadbot;
    }

    std::uint64_t HostileRobotCount() const {
        auto rooms = static_cast<std::uint64_t>(count);
        return rooms / 25 + rooms / 100 + rooms / 250;
    }

    // What the room holds, from its places in the shuffles.
    void Gather(int index, RoomContents& contents) const {
        contents.Clear();
        contents.start = index == 0;
        contents.keycard = index == NavDeck() ? quest::kKeyCard : nullptr;
        GatherQuestThings(index, contents);
        GatherScatteredThings(index, contents);
        if (index != 0 && index != NavDeck()) {
            GatherOpenRoomThings(index, contents);
        }
        GatherWays(index, contents);
    }

    void GatherQuestThings(int index, RoomContents& contents) const {
        for (const Placement& placement : questPlacements) {
            if (placement.room != static_cast<std::uint32_t>(index)) {
                continue;
            }
            switch (placement.kind) {
                case Placement::Kind::Item:
                    contents.items.push_back(placement.name);
                    break;
                case Placement::Kind::Console:
                    contents.console = placement.name;
                    break;
                case Placement::Kind::Character:
                    contents.characters.push_back(placement.name);
                    break;
            }
        }
    }

    // The store's items and crew, Pain Killers and Androids, strewn over
    // every room.
    void GatherScatteredThings(int index, RoomContents& contents) const {
        auto room = static_cast<std::uint64_t>(index);
        // One item for every four rooms, one crew member for every 25: each
        // hands out an item of its own, the other items lie about.
        if (std::uint64_t thing = thingRooms.PlaceOf(room); thing < crewCount) {
            contents.characters.push_back(Numbered(StoreItemAt(thing).title, thing));
        } else if (thing < storeCount) {
            contents.items.push_back(Numbered(StoreItemAt(thing).name, thing));
        }
        if (painKillerRooms.PlaceOf(room) < painKillerCount &&
            std::find(contents.items.begin(), contents.items.end(), quest::kPainKiller) ==
                contents.items.end()) {
            contents.items.push_back(quest::kPainKiller);
        }
        // Androids in one room of five, never in the start room.
        if (index > 0 && androidRooms.PlaceOf(room - 1) < androidCount) {
            Random random = Draws(kAndroidDraws, room);
            contents.robots.push_back({quest::kAndroid, 1 + static_cast<int>(random.Below(3))});
        }
    }

    // The consoles beyond the quest and the hostile robots, by the room's
    // place in the open rooms' order.
    void GatherOpenRoomThings(int index, RoomContents& contents) const {
        std::uint64_t place = openOrder.PlaceOf(static_cast<std::uint64_t>(index) - 1);
        // A console for every 20 rooms, from the end of the order: never in a
        // room of the quest's consoles, which come first (the fewest rooms a
        // station has leave them their places: 8 rooms, 6 open, 4 consoles).
        if (place >= openCount - consoleCount) {
            std::uint64_t console = openCount - 1 - place;
            contents.console = ConsoleName(console);
        }
        // The hostile robots, kept out of the rooms the quest needs.
        std::uint64_t questRooms = std::min(questPlaces, openCount);
        std::uint64_t freeRooms = openCount - questRooms;
        if (place >= questRooms) {
            for (std::uint64_t robot = place - questRooms; robot < HostileRobotCount();
                 robot += freeRooms) {
                contents.robots.push_back({HostileRobot(robot), 1});
            }
        }
    }

    void GatherWays(int index, RoomContents& contents) const {
        for (const Direction& direction : kDirections) {
            if (std::optional<int> to = Neighbour(index, direction)) {
                contents.ways.emplace_back(direction.name, RoomName(*to));
            }
        }
    }

    // The room next to this one on the grid that way, North being the row
    // above; none past the grid's edges, and none up or down.
    std::optional<int> Neighbour(int index, const Direction& direction) const {
        int column = index % width + direction.dx;
        int row = index / width - direction.dy;
        int to = row * width + column;
        if (!direction.OnCompass() || column < 0 || column >= width || row < 0 || to >= count) {
            return std::nullopt;
        }
        return to;
    }
};

}  // namespace

void PrintGeneratedLevel(std::ostream& out, int rooms, unsigned seed) {
    if (rooms < kFewestGeneratedRooms || rooms > kMostGeneratedRooms) {
        throw std::invalid_argument(
            "a generated level has from " + std::to_string(kFewestGeneratedRooms) + " to " +
            std::to_string(kMostGeneratedRooms) + " rooms, not " + std::to_string(rooms));
    }
    LevelGenerator(rooms, seed).Generate(out);
}

std::string GenerateLevel(int rooms, unsigned seed) {
    std::ostringstream out;
    PrintGeneratedLevel(out, rooms, seed);
    return std::move(out).str();
}

void WriteGeneratedLevel(const std::filesystem::path& file, int rooms, unsigned seed) {
    std::ofstream out(file, std::ios::binary);
    try {
        PrintGeneratedLevel(out, rooms, seed);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error("cannot write " + file.string() + ": " + error.what());
    }
    errno = 0;
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write " + file.string() +
                                 (errno != 0 ? ": " + std::generic_category().message(errno) : ""));
    }
}
