#include "tools/levelgen/LevelGenerator.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "world/Quest.h"

namespace {

// splitmix64's mixing of one number into another that looks random.
std::uint64_t Mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// splitmix64: the same numbers from the same seed on every platform, which the
// standard distributions do not promise.
class Random {
public:
    explicit Random(unsigned seed) : state(0x9E3779B97F4A7C15ull * (std::uint64_t{seed} + 1)) {}

    std::uint64_t Next() { return Mix(state += 0x9E3779B97F4A7C15ull); }
    // Moves on as that many numbers would: the sequence can start anywhere.
    void Skip(std::uint64_t count) { state += 0x9E3779B97F4A7C15ull * count; }
    // A number in [0, bound).
    std::size_t Below(std::size_t bound) { return static_cast<std::size_t>(Next() % bound); }
    template <typename Text, std::size_t size>
    const Text& Pick(const Text (&choices)[size]) {
        return choices[Below(size)];
    }
    // Two different choices, joined. (One call: the operands of + may be
    // evaluated in any order, which would make the text depend on the compiler.)
    template <std::size_t size>
    std::string PickTwo(const char* const (&choices)[size], const char* between) {
        std::size_t first = Below(size);
        std::size_t second = (first + 1 + Below(size - 1)) % size;
        return std::string(choices[first]) + between + choices[second];
    }

private:
    std::uint64_t state;
};

constexpr const char* kRoomKinds[] = {
    "Corridor", "Storage Bay", "Crew Cabin", "Workshop",         "Laboratory", "Airlock",
    "Junction", "Pump Room",   "Galley",     "Observation Deck", "Hangar",     "Maintenance Shaft"};

constexpr const char* kRoomFeatures[] = {
    "Cables hang from an open ceiling panel",
    "Emergency lights paint the walls a dull red",
    "A row of lockers stands along one wall, most of them forced open",
    "The deck plates hum under your boots",
    "Scorch marks run along the bulkheads where a fight broke out",
    "A cold draught blows from a ventilation grille",
    "Crates of spare parts are stacked up to the ceiling",
    "A dead monitor still shows the station crest",
    "Frost has gathered on the small viewport",
    "Tools lie scattered around a half-repaired robot arm",
    "A coffee cup floats in a puddle of coolant",
    "Hatches lead off in every direction the deck plan allows"};

constexpr const char* kRoomEvents[] = {
    "A maintenance hatch slams shut somewhere behind you.",
    "The lights flicker, die and come back.",
    "You hear servos whirring beyond the bulkhead.",
    "An alarm chirps twice and falls silent.",
    "The whole station shudders as a thruster fires.",
    "A loose panel clatters to the floor.",
    "Static crackles from an intercom, then a voice you cannot make out."};

struct ItemFamily {
    const char* type;
    const char* names[4];
    const char* description;
};

constexpr ItemFamily kItemFamilies[] = {
    {"electronic",
     {"Data Pad", "Power Coupling", "Sensor Array", "Circuit Board"},
     "A piece of station equipment, scuffed but in working order."},
    {"electronic",
     {"Fuse Box", "Signal Relay", "Servo Motor", "Memory Crystal"},
     "Spare parts from the maintenance stores, still in their wrapping."},
    {"weapon",
     {"Plasma Cutter", "Stun Baton", "Rivet Gun", "Arc Welder"},
     "A tool that would do as a weapon in a pinch."},
    {"firstAid",
     {"Med Kit", "Bandage Roll", "Burn Gel", "Stim Pack"},
     "First aid from a wall dispenser."},
    {"special",
     {"Crew Log", "Access Token", "Star Chart", "Duty Roster"},
     "Something the crew left behind in a hurry."}};

constexpr const char* kCrewTitles[] = {"Engineer", "Technician", "Pilot",   "Cook",
                                       "Medic",    "Cadet",      "Janitor", "Quartermaster"};

constexpr const char* kConsoleKinds[] = {"Airlock Panel", "Life Support Panel", "Lighting Panel",
                                         "Door Panel",    "Cargo Lift Panel",   "Comms Panel"};

struct Item {
    std::string type;
    std::string name;
    std::string description;
    const char* number = nullptr;  // <damage> or <health>
    int value = 0;
};

struct Console {
    std::string name;
    std::string description;
};

struct Character {
    std::string name;
    std::string reward;
    std::string dialog;
    std::string description;
};

// What a room holds besides its texts and its ways.
struct RoomContents {
    std::vector<std::string> items;
    std::string console;
    std::vector<std::pair<const char*, int>> robots;
    std::vector<std::string> characters;

    void Clear() {
        items.clear();
        console.clear();
        robots.clear();
        characters.clear();
    }
};

// The consoles, characters and items of the quest outside the Nav Deck, one
// to a room: the steps before the ending, the characters of a first talk,
// what switches a console on, and the items the fights call for.
struct QuestThings {
    std::vector<const char*> consoles;
    std::vector<const char*> characters;
    std::vector<const char*> items;
};

QuestThings WhatTheQuestNeeds() {
    QuestThings things;
    for (const quest::Step& step : quest::kSteps) {
        if (!step.endsGame) {
            things.consoles.insert(things.consoles.end(), step.consolesActivated.begin(),
                                   step.consolesActivated.end());
            things.characters.push_back(step.character);
            things.items.insert(things.items.end(), step.itemsTaken.begin(), step.itemsTaken.end());
        }
    }
    for (const quest::FirstTalk& rule : quest::kFirstTalks) {
        things.characters.push_back(rule.character);
    }
    for (const quest::ConsoleLock& lock : quest::kConsoleLocks) {
        things.items.push_back(lock.itemNeeded);
    }
    things.items.insert(things.items.end(),
                        {quest::kEmpGrenade, quest::kNeutralizer, quest::kPainKiller});
    return things;
}

// A shuffle of [0, size) that keeps nothing per place, so that its memory does
// not grow with the size: a four-round Feistel network over the smallest
// power of four not below size, walked along its cycles until it lands in
// range. Both ways are computed on demand: what stands at a place of the
// order (At), and at which place a thing stands (PlaceOf). Every thing has
// one place and every place one thing, so things given different places are
// different by construction.
class Shuffle {
public:
    Shuffle(std::uint64_t sizeGiven, Random keys) : size(sizeGiven) {
        while ((std::uint64_t{1} << (2 * halfBits)) < size) {
            ++halfBits;
        }
        halfMask = (std::uint64_t{1} << halfBits) - 1;
        for (std::uint64_t& key : roundKeys) {
            key = keys.Next();
        }
    }

    // place < size.
    std::uint64_t At(std::uint64_t place) const {
        std::uint64_t thing = Forward(place);
        while (thing >= size) {
            thing = Forward(thing);
        }
        return thing;
    }
    // thing < size.
    std::uint64_t PlaceOf(std::uint64_t thing) const {
        std::uint64_t place = Backward(thing);
        while (place >= size) {
            place = Backward(place);
        }
        return place;
    }

private:
    static constexpr int kRounds = 4;
    std::uint64_t size;
    int halfBits = 1;
    std::uint64_t halfMask = 0;
    std::uint64_t roundKeys[kRounds] = {};

    std::uint64_t Scramble(int round, std::uint64_t half) const {
        return Mix(roundKeys[round] + half) & halfMask;
    }
    std::uint64_t Forward(std::uint64_t value) const {
        std::uint64_t left = value >> halfBits;
        std::uint64_t right = value & halfMask;
        for (int round = 0; round < kRounds; ++round) {
            std::uint64_t next = left ^ Scramble(round, right);
            left = right;
            right = next;
        }
        return left << halfBits | right;
    }
    std::uint64_t Backward(std::uint64_t value) const {
        std::uint64_t left = value >> halfBits;
        std::uint64_t right = value & halfMask;
        for (int round = kRounds - 1; round >= 0; --round) {
            std::uint64_t previous = right ^ Scramble(round, left);
            right = left;
            left = previous;
        }
        return left << halfBits | right;
    }
};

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
        WriteHeader(out);
        WriteThings(out);
        out.text += "  </friendlies>\n  <rooms>\n";
        RoomContents contents;
        for (int index = 0; index < count; ++index) {
            Gather(index, contents);
            WriteRoom(out.text, index, contents);
            out.MaybeFlush();
        }
        out.text += "  </rooms>\n</level>\n";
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
    struct Output {
        explicit Output(std::ostream& streamGiven) : stream(streamGiven) {}
        ~Output() { Flush(); }
        void Flush() {
            stream.write(text.data(), static_cast<std::streamsize>(text.size()));
            text.clear();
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
    std::vector<Item> questItems;
    std::vector<Console> questConsoles;
    std::vector<Character> questCharacters;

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

    struct RoomTexts {
        std::string name;
        std::string description;
        std::string action;
    };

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

    void AddItem(const char* type, std::string name, std::string description,
                 const char* number = nullptr, int value = 0) {
        questItems.push_back({type, std::move(name), std::move(description), number, value});
    }

    void AddCharacter(std::string name, std::string reward, std::string dialog,
                      std::string description) {
        questCharacters.push_back(
            {std::move(name), std::move(reward), std::move(dialog), std::move(description)});
    }

    void AddConsole(std::string name, std::string description) {
        questConsoles.push_back({std::move(name), std::move(description)});
    }

    void PlaceQuest() {
        // The last room of the grid: taking it away leaves the others linked,
        // so the Nav Deck never stands between the player and the rest.
        // The ending's character and console wait behind the lock.
        const quest::Step& ending = quest::EndingStep();
        auto navDeck = static_cast<std::uint32_t>(NavDeck());
        questPlacements.push_back(
            {navDeck, Placement::Kind::Console, ending.consolesActivated.front()});
        questPlacements.push_back({navDeck, Placement::Kind::Character, ending.character});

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

        AddItem("weapon", quest::kPulseRifle, "Your standard-issue pulse rifle.", "damage", 25);
        AddItem("weapon", "Arc Carbine", "The Guard Commander's arc carbine.", "damage", 40);
        AddItem("weapon", quest::kNeutralizer, "A prototype anti-robot cannon. Use it to wield it.",
                "damage", 70);
        AddItem("firstAid", quest::kPainKiller,
                "An auto-injector of painkiller. Restores 50 health.", "health", 50);
        AddItem("electronic", quest::kEmpGrenade,
                "It fries every robot in the room, and hurts you.");
        AddItem("electronic", quest::kHackDex, "Ambro's hacking rig.");
        AddItem("electronic", quest::kBatteryPack, "A fully charged power cell.");
        AddItem("electronic", quest::kBaseModule, "A processing board from a server rack.");
        AddItem("electronic", quest::kZigBeeModule, "A tiny short-range wireless module.");
        AddItem("electronic", quest::kIcChip, "A sealed integrated circuit, rated for radiation.");
        AddItem("electronic", quest::kKeyCard, "The access card of the Nav Deck.");
        AddItem("electronic", quest::kNavController,
                "The Nav Controller of the Navigation Console.");
        AddItem("electronic", "Station Schematic", "Ambro's deck plan of the station.");
        AddItem("special", "Station Medal", "A medal of the station, for what you did aboard.");

        AddCharacter(quest::kAmbro, "Station Schematic",
                     "\"Bring me a Battery Pack, a Base Module, a ZigBee Module and an IC Chip, "
                     "and I will build you a HackDex.\"",
                     "Ambro, the station's roboticist, in a lab coat stained with grease.");
        AddCharacter(quest::kCaptain, quest::kPainKiller,
                     "\"Activate both thrusters, the Blast Door Console and the Quantum Core "
                     "Console, and I will code you a key card for the Nav Deck.\"",
                     "The Captain, hoarse from giving orders.");
        AddCharacter(quest::kItSpecialist, quest::kPainKiller,
                     "\"Give me that weapon... there, it hits 20 points harder now.\"",
                     "The station's IT Specialist, his arm in a sling.");
        AddCharacter(quest::kGuardCommander, "Arc Carbine",
                     "\"Take my Arc Carbine, it does far more than that Pulse Rifle.\"",
                     "The commander of the station guard, grey-haired and unshaven.");
        AddCharacter(quest::kNavOfficer, "Station Medal",
                     "\"Bring the Nav Controller, activate the Navigation Console and talk to "
                     "me.\"",
                     "The Nav Officer, pale and hungry, still at her post.");

        AddConsole(quest::kLeftThruster, "The control console of the port thruster.");
        AddConsole(quest::kRightThruster, "The control console of the starboard thruster.");
        AddConsole(quest::kBlastDoorConsole, "The station's blast door controls.");
        AddConsole(quest::kQuantumCoreConsole, "The control console of the Quantum Core.");
        AddConsole(quest::kNavigationConsole,
                   "The station's Navigation Console, its socket empty.");
    }

    void Element(std::string& out, const char* indent, const char* tag,
                 const std::string& text) const {
        out += indent;
        out += '<';
        out += tag;
        out += '>';
        out += text;
        out += "</";
        out += tag;
        out += ">\n";
    }

    void WriteHeader(Output& out) const {
        out.text += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        out.text += "<!-- A generated station: " + std::to_string(count) + " rooms on a grid " +
                    std::to_string(width) + " rooms wide. -->\n";
        out.text += "<level>\n";
    }

    void WriteItem(std::string& out, const Item& item) const {
        out += "    <pickable type='" + item.type + "'>\n";
        Element(out, "      ", "name", item.name);
        Element(out, "      ", "description", item.description);
        if (item.number != nullptr) {
            Element(out, "      ", item.number, std::to_string(item.value));
        }
        out += "    </pickable>\n";
    }

    void WriteConsole(std::string& out, const Console& console) const {
        out += "    <special>\n";
        Element(out, "      ", "name", console.name);
        Element(out, "      ", "description", console.description);
        out += "    </special>\n";
    }

    void WriteCharacter(std::string& out, const Character& character) const {
        out += "    <friendly>\n";
        Element(out, "      ", "name", character.name);
        Element(out, "      ", "reward", character.reward);
        Element(out, "      ", "dialog", character.dialog);
        Element(out, "      ", "description", character.description);
        out += "    </friendly>\n";
    }

    // The items, then the consoles, then the characters, each written as it is made.
    void WriteThings(Output& out) const {
        out.text += "  <pickables>\n";
        for (const Item& item : questItems) {
            WriteItem(out.text, item);
        }
        for (std::uint64_t index = 0; index < storeCount; ++index) {
            StoreItem item = StoreItemAt(index);
            std::string type = item.family->type;
            const char* number = type == "weapon"     ? "damage"
                                 : type == "firstAid" ? "health"
                                                      : nullptr;
            WriteItem(out.text, {type, Numbered(item.name, index), item.family->description, number,
                                 item.value});
            out.MaybeFlush();
        }
        out.text += "  </pickables>\n  <specials>\n";
        for (const Console& console : questConsoles) {
            WriteConsole(out.text, console);
        }
        for (std::uint64_t index = 0; index < consoleCount; ++index) {
            std::string name = ConsoleName(index);
            WriteConsole(out.text, {name, "A wall panel, " + name + ", blinking patiently."});
            out.MaybeFlush();
        }
        out.text += "  </specials>\n  <friendlies>\n";
        for (const Character& character : questCharacters) {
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
        if (index == 0 || index == NavDeck()) {
            return;
        }
        std::uint64_t place = openOrder.PlaceOf(room - 1);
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

    void Way(std::string& out, const char* direction, int to) const {
        out += "        <room direction='";
        out += direction;
        out += "'>";
        out += RoomName(to);
        out += "</room>\n";
    }

    void WriteRoom(std::string& out, int index, const RoomContents& contents) const {
        RoomTexts room = TextsOf(index);
        bool locked = index == NavDeck();
        out += "    <room name='" + room.name + "'>\n";
        if (index == 0) {
            out += "      <startRoom/>\n";
        }
        Element(out, "      ", "description", room.description);
        Element(out, "      ", "action", room.action);
        Element(out, "      ", "locked", locked ? "Yes" : "No");
        if (locked) {
            Element(out, "      ", "keycard", quest::kKeyCard);
        }
        if (!contents.items.empty()) {
            out += "      <pickables>\n";
            for (const std::string& item : contents.items) {
                out += "        <object name='" + item + "'>1</object>\n";
            }
            out += "      </pickables>\n";
        }
        if (!contents.console.empty()) {
            Element(out, "      ", "special", contents.console);
        }
        if (!contents.robots.empty()) {
            out += "      <enemies>\n";
            for (const auto& [kind, number] : contents.robots) {
                out += "        <enemy type='" + std::string(kind) + "'>" + std::to_string(number) +
                       "</enemy>\n";
            }
            out += "      </enemies>\n";
        }
        out += "      <waypoint>\n";
        int column = index % width;
        if (index >= width) {
            Way(out, "North", index - width);
        }
        if (index + width < count) {
            Way(out, "South", index + width);
        }
        if (column + 1 < width && index + 1 < count) {
            Way(out, "East", index + 1);
        }
        if (column > 0) {
            Way(out, "West", index - 1);
        }
        out += "      </waypoint>\n";
        if (!contents.characters.empty()) {
            out += "      <friendlies>\n";
            for (const std::string& character : contents.characters) {
                out += "        <friendly name='" + character + "'/>\n";
            }
            out += "      </friendlies>\n";
        }
        out += "    </room>\n";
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
    PrintGeneratedLevel(out, rooms, seed);
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}
