#include "tools/levelgen/LevelGenerator.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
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

struct GeneratedRoom {
    std::string name;
    std::string description;
    std::string action;
    bool locked = false;
    bool questRoom = false;  // no hostile robot stands in the quest's way
    std::vector<std::string> items;
    std::string console;
    std::vector<std::pair<const char*, int>> robots;
    std::vector<std::string> characters;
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

class LevelGenerator {
public:
    LevelGenerator(int roomCount, unsigned seed) : random(seed), count(roomCount) {
        while (width * width < count) {
            ++width;
        }
    }

    std::string Generate() {
        MakeRooms();
        PlaceQuest();
        AddCrewAndStores();
        AddConsoles();
        AddRobots();
        return Write();
    }

private:
    Random random;
    int count;
    int width = 1;
    std::vector<Item> items;
    std::vector<Console> consoles;
    std::vector<Character> characters;
    std::vector<GeneratedRoom> rooms;
    // The rooms but the start room (the first) and the Nav Deck (the last), shuffled.
    std::vector<int> open;
    std::size_t nextOpen = 0;

    int NavDeck() const { return count - 1; }

    // The next room of the shuffled order, round again when all are taken.
    GeneratedRoom& NextOpenRoom() { return rooms[open[nextOpen++ % open.size()]]; }
    GeneratedRoom& AnyRoom() { return rooms[random.Below(rooms.size())]; }

    void MakeRooms() {
        rooms.resize(count);
        for (int index = 0; index < count; ++index) {
            GeneratedRoom& room = rooms[index];
            room.name = std::string(random.Pick(kRoomKinds)) + " " + std::to_string(index + 1);
            room.description = room.name + ", section " + std::to_string(index / width + 1) + "-" +
                               std::to_string(index % width + 1) + " of the station. " +
                               random.PickTwo(kRoomFeatures, ". ") + ".";
            room.action = random.PickTwo(kRoomEvents, " ");
        }
        for (int index = 1; index < NavDeck(); ++index) {
            open.push_back(index);
        }
        for (std::size_t i = open.size() - 1; i > 0; --i) {
            std::swap(open[i], open[random.Below(i + 1)]);
        }
    }

    void AddItem(const char* type, std::string name, std::string description,
                 const char* number = nullptr, int value = 0) {
        items.push_back({type, std::move(name), std::move(description), number, value});
    }

    void AddCharacter(std::string name, std::string reward, std::string dialog,
                      std::string description) {
        characters.push_back(
            {std::move(name), std::move(reward), std::move(dialog), std::move(description)});
    }

    void PlaceQuest() {
        GeneratedRoom& start = rooms.front();
        start.questRoom = true;
        start.action =
            "Your shuttle docks and the airlock cycles. The station is silent but "
            "for the alarms. " +
            start.action;

        // The last room of the grid: taking it away leaves the others linked,
        // so the Nav Deck never stands between the player and the rest.
        GeneratedRoom& navDeck = rooms[NavDeck()];
        navDeck.name = quest::kNavDeck;
        navDeck.description =
            "The Nav Deck, the station's steering room, its screens dark but for one.";
        navDeck.action = "The door slides open with the new key card. Someone is still here.";
        navDeck.locked = true;
        navDeck.questRoom = true;
        // The ending's character and console wait behind the lock.
        const quest::Step& ending = quest::EndingStep();
        navDeck.console = ending.consolesActivated.front();
        navDeck.characters.push_back(ending.character);

        GeneratedRoom& medBay = NextOpenRoom();
        medBay.name = quest::kMedBay;
        medBay.description =
            "The Med Bay: rows of beds, most of them empty, and a humming "
            "auto-doc in the corner.";
        medBay.questRoom = true;

        QuestThings things = WhatTheQuestNeeds();
        for (const char* console : things.consoles) {
            GeneratedRoom& room = NextOpenRoom();
            room.console = console;
            room.questRoom = true;
        }
        for (const char* character : things.characters) {
            GeneratedRoom& room = NextOpenRoom();
            room.characters.push_back(character);
            room.questRoom = true;
        }
        for (const char* item : things.items) {
            GeneratedRoom& room = NextOpenRoom();
            room.items.push_back(item);
            room.questRoom = true;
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

    void AddConsole(std::string name, std::string description) {
        consoles.push_back({std::move(name), std::move(description)});
    }

    // One item for every four rooms, one character for every 25: each
    // character hands out an item of its own, the other items lie about.
    void AddCrewAndStores() {
        int storeCount = count / 4;
        int crewCount = count / 25;
        for (int index = 0; index < storeCount; ++index) {
            const ItemFamily& family = random.Pick(kItemFamilies);
            std::string name =
                std::string(family.names[random.Below(4)]) + " " + std::to_string(index + 1);
            std::string type = family.type;
            const char* number = type == "weapon"     ? "damage"
                                 : type == "firstAid" ? "health"
                                                      : nullptr;
            AddItem(family.type, name, family.description, number,
                    10 + static_cast<int>(random.Below(50)));
            if (index < crewCount) {
                std::string character =
                    std::string(random.Pick(kCrewTitles)) + " " + std::to_string(index + 1);
                AddCharacter(character, name,
                             "\"You made it through the robots? Here, take this " + name +
                                 ", I will not need it.\"",
                             character + ", one of the crew, tired but unhurt.");
                AnyRoom().characters.push_back(character);
            } else {
                AnyRoom().items.push_back(name);
            }
        }
        for (int index = 0; index < count / 10; ++index) {
            GeneratedRoom& room = AnyRoom();
            if (std::find(room.items.begin(), room.items.end(), quest::kPainKiller) ==
                room.items.end()) {
                room.items.push_back(quest::kPainKiller);
            }
        }
    }

    // One console for every 20 rooms, each in a room that has none yet.
    void AddConsoles() {
        for (int index = 0; index < count / 20; ++index) {
            std::size_t at = random.Below(rooms.size());
            while (!rooms[at].console.empty()) {
                at = (at + 1) % rooms.size();
            }
            std::string name =
                std::string(random.Pick(kConsoleKinds)) + " " + std::to_string(index + 1);
            AddConsole(name, "A wall panel, " + name + ", blinking patiently.");
            rooms[at].console = name;
        }
    }

    // Androids in one room of five; an Ingenoid for every 25 rooms, a
    // Mortroid for every 100, a Dreadbot for every 250, kept out of the rooms
    // the quest needs.
    void AddRobots() {
        for (int index = 0; index < count / 5; ++index) {
            GeneratedRoom& room = AnyRoom();
            if (room.robots.empty()) {
                room.robots.push_back({quest::kAndroid, 1 + static_cast<int>(random.Below(3))});
            }
        }
        std::vector<int> free;
        for (int index : open) {
            if (!rooms[index].questRoom) {
                free.push_back(index);
            }
        }
        if (free.empty()) {
            return;
        }
        for (auto [kind, per] :
             {std::pair{quest::kIngenoid, 25}, {quest::kMortroid, 100}, {quest::kDreadbot, 250}}) {
            for (int index = 0; index < count / per; ++index) {
                rooms[free[random.Below(free.size())]].robots.push_back({kind, 1});
            }
        }
    }

    void Way(std::string& out, const char* direction, int to) const {
        out += "        <room direction='";
        out += direction;
        out += "'>";
        out += rooms[to].name;
        out += "</room>\n";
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

    void WriteRoom(std::string& out, int index) const {
        const GeneratedRoom& room = rooms[index];
        out += "    <room name='" + room.name + "'>\n";
        if (index == 0) {
            out += "      <startRoom/>\n";
        }
        Element(out, "      ", "description", room.description);
        Element(out, "      ", "action", room.action);
        Element(out, "      ", "locked", room.locked ? "Yes" : "No");
        if (room.locked) {
            Element(out, "      ", "keycard", quest::kKeyCard);
        }
        if (!room.items.empty()) {
            out += "      <pickables>\n";
            for (const std::string& item : room.items) {
                out += "        <object name='" + item + "'>1</object>\n";
            }
            out += "      </pickables>\n";
        }
        if (!room.console.empty()) {
            Element(out, "      ", "special", room.console);
        }
        if (!room.robots.empty()) {
            out += "      <enemies>\n";
            for (const auto& [kind, number] : room.robots) {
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
        if (!room.characters.empty()) {
            out += "      <friendlies>\n";
            for (const std::string& character : room.characters) {
                out += "        <friendly name='" + character + "'/>\n";
            }
            out += "      </friendlies>\n";
        }
        out += "    </room>\n";
    }

    std::string Write() const {
        std::string out;
        out.reserve(static_cast<std::size_t>(count) * 900 + 4096);
        out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        out += "<!-- A generated station: " + std::to_string(count) + " rooms on a grid " +
               std::to_string(width) + " rooms wide. -->\n";
        out += "<level>\n  <pickables>\n";
        for (const Item& item : items) {
            out += "    <pickable type='" + item.type + "'>\n";
            Element(out, "      ", "name", item.name);
            Element(out, "      ", "description", item.description);
            if (item.number != nullptr) {
                Element(out, "      ", item.number, std::to_string(item.value));
            }
            out += "    </pickable>\n";
        }
        out += "  </pickables>\n  <specials>\n";
        for (const Console& console : consoles) {
            out += "    <special>\n";
            Element(out, "      ", "name", console.name);
            Element(out, "      ", "description", console.description);
            out += "    </special>\n";
        }
        out += "  </specials>\n  <friendlies>\n";
        for (const Character& character : characters) {
            out += "    <friendly>\n";
            Element(out, "      ", "name", character.name);
            Element(out, "      ", "reward", character.reward);
            Element(out, "      ", "dialog", character.dialog);
            Element(out, "      ", "description", character.description);
            out += "    </friendly>\n";
        }
        out += "  </friendlies>\n  <rooms>\n";
        for (int index = 0; index < count; ++index) {
            WriteRoom(out, index);
        }
        out += "  </rooms>\n</level>\n";
        return out;
    }
};

}  // namespace

std::string GenerateLevel(int rooms, unsigned seed) {
    if (rooms < kFewestGeneratedRooms || rooms > kMostGeneratedRooms) {
        throw std::invalid_argument(
            "a generated level has from " + std::to_string(kFewestGeneratedRooms) + " to " +
            std::to_string(kMostGeneratedRooms) + " rooms, not " + std::to_string(rooms));
    }
    return LevelGenerator(rooms, seed).Generate();
}

void WriteGeneratedLevel(const std::filesystem::path& file, int rooms, unsigned seed) {
    std::string text = GenerateLevel(rooms, seed);
    std::ofstream out(file, std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}
