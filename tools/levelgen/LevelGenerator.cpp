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

// splitmix64: the same numbers from the same seed on every platform, which the
// standard distributions do not promise.
class Random {
public:
    explicit Random(unsigned seed) : state(0x9E3779B97F4A7C15ull * (std::uint64_t{seed} + 1)) {}

    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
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

// One room of the station, one bit each.
class RoomBits {
public:
    explicit RoomBits(int rooms) : bits((static_cast<std::size_t>(rooms) + 63) / 64) {}
    bool Test(std::size_t room) const { return (bits[room / 64] >> (room % 64) & 1u) != 0; }
    void Set(std::size_t room) { bits[room / 64] |= std::uint64_t{1} << (room % 64); }
    void Clear() { std::fill(bits.begin(), bits.end(), 0); }

private:
    std::vector<std::uint64_t> bits;
};

// Writes the level as it makes it, so that its memory does not grow with
// its text. Every room's texts come from a place of the random sequence of
// their own (five numbers a room, in room order), so a room is made again
// when it is written, or named as a neighbour. What the later numbers put
// into the rooms is met in the order of the sequence, not of the rooms; it is
// made again for each window of kWindowRooms rooms, keeping only what falls
// into the window. What is kept for the whole station: the shuffled order of
// the rooms (four bytes a room), one bit a room, and the rooms of the consoles.
class LevelGenerator {
public:
    LevelGenerator(int roomCount, unsigned seed)
        : seed(seed), count(roomCount), robotRooms(roomCount) {
        while (width * width < count) {
            ++width;
        }
    }

    void Generate(std::ostream& stream) {
        Output out(stream);
        Shuffle();
        PlaceQuest();
        PlanConsoles();
        WriteHeader(out);
        WriteThings(out);
        out.text += "  </friendlies>\n  <rooms>\n";
        for (int first = 0; first < count; first += kWindowRooms) {
            WriteRooms(out, first, std::min(count, first + kWindowRooms));
        }
        out.text += "  </rooms>\n</level>\n";
    }

private:
    static constexpr int kWindowRooms = 1 << 16;
    static constexpr std::uint64_t kDrawsPerRoom = 5;

    // Text gathered in pieces and handed to the stream as each fills.
    struct Output {
        explicit Output(std::ostream& stream) : stream(stream) {}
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

    // A quest thing put into a room before the later numbers are drawn.
    struct Placement {
        std::uint32_t room;
        enum class Kind { Item, Console, Character } kind;
        const char* name;
    };

    unsigned seed;
    int count;
    int width = 1;
    // The rooms but the start room (the first) and the Nav Deck (the last), shuffled.
    std::vector<std::uint32_t> open;
    std::size_t nextOpen = 0;
    // Where the random sequence stands once the rooms are shuffled.
    Random afterShuffle{0};
    std::uint32_t medBay = 0;
    std::vector<Placement> questPlacements;
    std::vector<Item> questItems;
    std::vector<Console> questConsoles;
    std::vector<Character> questCharacters;
    // The room of each console AddConsoles adds, in order.
    std::vector<std::uint32_t> consoleRooms;
    // Rooms a robot already stands in while the Androids are placed.
    RoomBits robotRooms;

    int NavDeck() const { return count - 1; }

    Random At(std::uint64_t draw) const {
        Random random(seed);
        random.Skip(draw);
        return random;
    }

    // The next room of the shuffled order, round again when all are taken.
    std::uint32_t NextOpenRoom() { return open[nextOpen++ % open.size()]; }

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
        Random random = At(kDrawsPerRoom * static_cast<std::uint64_t>(index));
        return std::string(random.Pick(kRoomKinds)) + " " + std::to_string(index + 1);
    }

    RoomTexts TextsOf(int index) const {
        Random random = At(kDrawsPerRoom * static_cast<std::uint64_t>(index));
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

    void Shuffle() {
        for (int index = 1; index < NavDeck(); ++index) {
            open.push_back(static_cast<std::uint32_t>(index));
        }
        Random random = At(kDrawsPerRoom * static_cast<std::uint64_t>(count));
        for (std::size_t i = open.size() - 1; i > 0; --i) {
            std::swap(open[i], open[random.Below(i + 1)]);
        }
        afterShuffle = random;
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

    // The rooms the quest took first: no hostile robot stands in its way there.
    std::size_t QuestRoomsInOpen() const { return std::min(nextOpen, open.size()); }

    // What the numbers after the shuffle make, in their order; the visitor
    // is told of each thing as it is made:
    //   StoreItem(index, family, name, value)      an item defined
    //   Crew(index, character, item)               a character defined, handing out the item
    //   CharacterIn(room, character)               a character placed
    //   StoreItemIn(room, item)                    an item placed
    //   PainKillerIn(room)                         a Pain Killer placed unless one lies there
    //   Console(index, name, room)                 a console defined and placed
    //   AndroidsIn(room, number)                   Androids placed in a room without robots
    //   RobotIn(room, kind)                        one more robot placed
    // The visitor names the rooms of the consoles (ConsoleRoom) and whether a
    // room has robots (HasRobots, SetRobots), on which the sequence depends.
    template <typename Visitor>
    void Replay(Visitor& visitor) {
        Random random = afterShuffle;
        std::size_t rooms = static_cast<std::size_t>(count);
        // One item for every four rooms, one character for every 25: each
        // character hands out an item of its own, the other items lie about.
        int storeCount = count / 4;
        int crewCount = count / 25;
        for (int index = 0; index < storeCount; ++index) {
            const ItemFamily& family = random.Pick(kItemFamilies);
            const char* name = family.names[random.Below(4)];
            int value = 10 + static_cast<int>(random.Below(50));
            visitor.StoreItem(index, family, name, value);
            if (index < crewCount) {
                const char* title = random.Pick(kCrewTitles);
                visitor.Crew(index, title, family, name);
                visitor.CharacterIn(random.Below(rooms), index, title);
            } else {
                visitor.StoreItemIn(random.Below(rooms), index, name);
            }
        }
        for (int index = 0; index < count / 10; ++index) {
            visitor.PainKillerIn(random.Below(rooms));
        }
        // One console for every 20 rooms, each in a room that has none yet.
        for (int index = 0; index < count / 20; ++index) {
            std::size_t at = random.Below(rooms);
            const char* kind = random.Pick(kConsoleKinds);
            visitor.Console(index, kind, visitor.ConsoleRoom(index, at));
        }
        // Androids in one room of five; an Ingenoid for every 25 rooms, a
        // Mortroid for every 100, a Dreadbot for every 250, kept out of the
        // rooms the quest needs.
        robotRooms.Clear();
        for (int index = 0; index < count / 5; ++index) {
            std::size_t room = random.Below(rooms);
            if (!robotRooms.Test(room)) {
                robotRooms.Set(room);
                visitor.AndroidsIn(room, 1 + static_cast<int>(random.Below(3)));
            }
        }
        std::size_t firstFree = QuestRoomsInOpen();
        std::size_t freeCount = open.size() - firstFree;
        if (freeCount == 0) {
            return;
        }
        for (auto [kind, per] :
             {std::pair{quest::kIngenoid, 25}, {quest::kMortroid, 100}, {quest::kDreadbot, 250}}) {
            for (int index = 0; index < count / per; ++index) {
                visitor.RobotIn(open[firstFree + random.Below(freeCount)], kind);
            }
        }
    }

    static std::string StoreItemName(const char* name, int index) {
        return std::string(name) + " " + std::to_string(index + 1);
    }

    // Does nothing with what it is told; the visitors below take what they need.
    struct IgnoringVisitor {
        void StoreItem(int, const ItemFamily&, const char*, int) {}
        void Crew(int, const char*, const ItemFamily&, const char*) {}
        void CharacterIn(std::size_t, int, const char*) {}
        void StoreItemIn(std::size_t, int, const char*) {}
        void PainKillerIn(std::size_t) {}
        void Console(int, const char*, std::size_t) {}
        void AndroidsIn(std::size_t, int) {}
        void RobotIn(std::size_t, const char*) {}
    };

    // The consoles' rooms, found once: from where the number falls, the first
    // room on that has no console yet.
    void PlanConsoles() {
        struct Planner : IgnoringVisitor {
            LevelGenerator& generator;
            RoomBits taken;
            explicit Planner(LevelGenerator& generator)
                : generator(generator), taken(generator.count) {}
            std::size_t ConsoleRoom(int, std::size_t at) {
                while (taken.Test(at)) {
                    at = (at + 1) % static_cast<std::size_t>(generator.count);
                }
                taken.Set(at);
                generator.consoleRooms.push_back(static_cast<std::uint32_t>(at));
                return at;
            }
        } planner(*this);
        for (const Placement& placement : questPlacements) {
            if (placement.kind == Placement::Kind::Console) {
                planner.taken.Set(placement.room);
            }
        }
        Replay(planner);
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

    // The items, then the consoles, then the characters: one pass of the
    // sequence for each list, each written as it is made.
    void WriteThings(Output& out) {
        enum class List { Items, Consoles, Characters };
        struct ThingWriter : IgnoringVisitor {
            const LevelGenerator& generator;
            Output& out;
            List list;
            ThingWriter(const LevelGenerator& generator, Output& out, List list)
                : generator(generator), out(out), list(list) {}
            std::size_t ConsoleRoom(int index, std::size_t) {
                return generator.consoleRooms[static_cast<std::size_t>(index)];
            }
            void StoreItem(int index, const ItemFamily& family, const char* name, int value) {
                if (list != List::Items) {
                    return;
                }
                std::string type = family.type;
                const char* number = type == "weapon"     ? "damage"
                                     : type == "firstAid" ? "health"
                                                          : nullptr;
                generator.WriteItem(out.text, {family.type, StoreItemName(name, index),
                                               family.description, number, value});
                out.MaybeFlush();
            }
            void Crew(int index, const char* title, const ItemFamily&, const char* name) {
                if (list != List::Characters) {
                    return;
                }
                std::string item = StoreItemName(name, index);
                std::string character = std::string(title) + " " + std::to_string(index + 1);
                generator.WriteCharacter(
                    out.text, {character, item,
                               "\"You made it through the robots? Here, take this " + item +
                                   ", I will not need it.\"",
                               character + ", one of the crew, tired but unhurt."});
                out.MaybeFlush();
            }
            void Console(int index, const char* kind, std::size_t) {
                if (list != List::Consoles) {
                    return;
                }
                std::string name = std::string(kind) + " " + std::to_string(index + 1);
                generator.WriteConsole(out.text,
                                       {name, "A wall panel, " + name + ", blinking patiently."});
                out.MaybeFlush();
            }
        };
        out.text += "  <pickables>\n";
        for (const Item& item : questItems) {
            WriteItem(out.text, item);
        }
        ThingWriter items(*this, out, List::Items);
        Replay(items);
        out.text += "  </pickables>\n  <specials>\n";
        for (const Console& console : questConsoles) {
            WriteConsole(out.text, console);
        }
        ThingWriter consoles(*this, out, List::Consoles);
        Replay(consoles);
        out.text += "  </specials>\n  <friendlies>\n";
        for (const Character& character : questCharacters) {
            WriteCharacter(out.text, character);
        }
        ThingWriter characters(*this, out, List::Characters);
        Replay(characters);
    }

    // What falls into the rooms [first, last), gathered in their order.
    struct WindowGatherer : IgnoringVisitor {
        const LevelGenerator& generator;
        std::size_t first;
        std::vector<RoomContents>& rooms;
        WindowGatherer(const LevelGenerator& generator, std::size_t first,
                       std::vector<RoomContents>& rooms)
            : generator(generator), first(first), rooms(rooms) {}
        RoomContents* In(std::size_t room) {
            return room >= first && room - first < rooms.size() ? &rooms[room - first] : nullptr;
        }
        std::size_t ConsoleRoom(int index, std::size_t) {
            return generator.consoleRooms[static_cast<std::size_t>(index)];
        }
        void CharacterIn(std::size_t room, int index, const char* title) {
            if (RoomContents* contents = In(room)) {
                contents->characters.push_back(std::string(title) + " " +
                                               std::to_string(index + 1));
            }
        }
        void StoreItemIn(std::size_t room, int index, const char* name) {
            if (RoomContents* contents = In(room)) {
                contents->items.push_back(StoreItemName(name, index));
            }
        }
        void PainKillerIn(std::size_t room) {
            if (RoomContents* contents = In(room)) {
                std::vector<std::string>& items = contents->items;
                if (std::find(items.begin(), items.end(), quest::kPainKiller) == items.end()) {
                    items.push_back(quest::kPainKiller);
                }
            }
        }
        void Console(int index, const char* kind, std::size_t room) {
            if (RoomContents* contents = In(room)) {
                contents->console = std::string(kind) + " " + std::to_string(index + 1);
            }
        }
        void AndroidsIn(std::size_t room, int number) {
            if (RoomContents* contents = In(room)) {
                contents->robots.push_back({quest::kAndroid, number});
            }
        }
        void RobotIn(std::size_t room, const char* kind) {
            if (RoomContents* contents = In(room)) {
                contents->robots.push_back({kind, 1});
            }
        }
    };

    void WriteRooms(Output& out, int first, int last) {
        std::vector<RoomContents> window(static_cast<std::size_t>(last - first));
        WindowGatherer gatherer(*this, static_cast<std::size_t>(first), window);
        for (const Placement& placement : questPlacements) {
            RoomContents* contents = gatherer.In(placement.room);
            if (contents == nullptr) {
                continue;
            }
            switch (placement.kind) {
                case Placement::Kind::Item:
                    contents->items.push_back(placement.name);
                    break;
                case Placement::Kind::Console:
                    contents->console = placement.name;
                    break;
                case Placement::Kind::Character:
                    contents->characters.push_back(placement.name);
                    break;
            }
        }
        Replay(gatherer);
        for (int index = first; index < last; ++index) {
            WriteRoom(out.text, index, window[static_cast<std::size_t>(index - first)]);
            out.MaybeFlush();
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
