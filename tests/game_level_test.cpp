// The shipped station, Resources/gameLevel.xml: the walkthroughs of
// tests/walkthrough.txt and tests/knockout-walkthrough.txt win it through the
// real start-up and main loop, the autopilot wins it too, and it keeps the
// promises a newcomer relies on: the path to the overcharge passes the gun
// worth overcharging, no weapon's text names a figure that the overcharge
// would make stale, and a person's description names what talking hands over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/GameSession.h"
#include "tests/support/QuillLevelRun.h"
#include "tools/quill-level/Autopilot.h"
#include "world/Object.h"
#include "world/Player.h"
#include "world/Quest.h"
#include "world/Room.h"
#include "world/World.h"

namespace {

std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    return lines;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Every answer with which the game turns a command down. A walkthrough line
// answered with one of them means the station or the walkthrough has drifted.
const std::vector<std::string> kRefusals = {
    "Invalid Command",      "You can only go",    "There is nothing there",
    "I can't find",         "Can't find",         "You need",
    "Ummm... there is no",  "You can't activate", "Attack who",
    " You are in a combat",
};

// Each refused line, as "typed line -> answer". The game echoes what is typed
// after the prompt " > ", so the last such line is the one being answered.
std::vector<std::string> RefusedLines(const std::string& output) {
    std::vector<std::string> refused;
    std::istringstream lines(output);
    std::string typed;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(" > ", 0) == 0) {
            typed = line.substr(3);
        }
        for (const std::string& refusal : kRefusals) {
            if (Contains(line, refusal)) {
                refused.push_back(typed + " -> " + line);
                break;
            }
        }
    }
    return refused;
}

// The output of a whole game on the shipped station; empty when the level was refused.
std::string PlayShippedStation(const std::string& walkthrough) {
    GameSession session(ReadLines(SourcePath("tests/" + walkthrough)));
    if (!session.Start(SourcePath("Resources/gameLevel.xml"))) {
        ADD_FAILURE() << "the shipped level was refused:\n" << session.console.Output();
        return "";
    }
    session.Run();
    return session.console.Output();
}

const char kConfirmedQuit[] =
    " Unsaved progress will be lost ! Are you really abandoning the ship ? [Y/N]\nY\n{exit 0}\n";

bool EndsWithConfirmedQuit(const std::string& output) {
    const std::string ending = kConfirmedQuit;
    return output.size() >= ending.size() &&
           output.compare(output.size() - ending.size(), ending.size(), ending) == 0;
}

TEST(Walkthrough, WinsTheShippedStation) {
    std::string output = PlayShippedStation("walkthrough.txt");

    EXPECT_EQ(RefusedLines(output), std::vector<std::string>{});
    EXPECT_TRUE(Contains(output, "\n Here is the HackDex as I promised."));
    EXPECT_TRUE(Contains(output, " Dreadbot destroyes itself.."));
    EXPECT_TRUE(Contains(output, " Mortroid attack strength reduced.... "));
    EXPECT_TRUE(Contains(output, " The EMP wave destroyed the enemies in the room !"));
    EXPECT_TRUE(Contains(output, " Neutralizer Equiped ! "));
    // The overcharge went to the Neutralizer: 90 off the hacked Mortroid's 120.
    EXPECT_TRUE(Contains(output, "Enemy Health : 30 \t \t Player Health : 40\n"));
    EXPECT_TRUE(Contains(output, " You took a PainKiller. Your health has been restored."));
    EXPECT_TRUE(Contains(output, "Here is the new key card to Nav Deck."));
    EXPECT_TRUE(Contains(output, "Navigation Console Activated. "));
    EXPECT_TRUE(Contains(output, "You did it ! We have regained the ship's navigation controls."));
    EXPECT_TRUE(Contains(output, "THANK YOU FOR PLAYING QUILLANDRINE"));
    EXPECT_TRUE(Contains(output, "A text-adventure game by Tavrinel."));
    EXPECT_FALSE(Contains(output, "You were knocked out"));
    // Every line was used: the game ends at the last two, Quit and its Y.
    EXPECT_TRUE(EndsWithConfirmedQuit(output)) << output.substr(output.size() - 300);
}

TEST(Walkthrough, KnockOutAndScavengeTheItemsBack) {
    std::string output = PlayShippedStation("knockout-walkthrough.txt");

    EXPECT_EQ(RefusedLines(output), std::vector<std::string>{});
    // The Med Bay was entered before the fight, so the player wakes there.
    EXPECT_TRUE(Contains(output,
                         "\n\n You were knocked out ! !\n\n You woke up in the Med Bay\n"
                         " You lost all your items in the inventory. You can scavenge them back "
                         "from Reactor Access\n"));
    EXPECT_TRUE(Contains(output, "The Inventory conatins : \nPulse Rifle\n\n"));
    // The Mortroid kept the wound of the first fight: 95 left, two shots of the
    // Neutralizer that the IT Specialist overcharged to 90.
    EXPECT_TRUE(Contains(output, "Enemy Health : 5 \t \t Player Health : 20\n"));
    EXPECT_TRUE(Contains(output, "Mortroid destroyed ! \n"));
    EXPECT_TRUE(Contains(output, "Battery Pack added to inventory \n"));
    EXPECT_TRUE(Contains(output, "PainKiller added to inventory \n"));
    EXPECT_TRUE(Contains(output,
                         "The Inventory conatins : \nPulse Rifle\nArc Carbine\nNeutralizer\n"
                         "Battery Pack\nPainKiller\n"));
    EXPECT_TRUE(EndsWithConfirmedQuit(output)) << output.substr(output.size() - 300);
}

TEST(AutopilotOnTheShippedStation, WinsAndItsCommandsWinAFreshGame) {
    const std::string level = SourcePath("Resources/gameLevel.xml");
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunQuillLevel({"check", level}, out, err), 0) << err.str();
    EXPECT_EQ(err.str(), "") << "the shipped station has warnings";

    WalkthroughResult result = PlayWalkthroughOn(level);
    ASSERT_TRUE(result.verdict == WalkthroughVerdict::kWon) << result.reason;

    GameSession session;
    ASSERT_TRUE(session.Start(level));
    std::string played = session.Play(result.commands);
    std::size_t ending = played.find("\nYou did it ! We have regained the ship's navigation");
    ASSERT_NE(ending, std::string::npos);
    EXPECT_GT(ending, played.rfind("> " + result.commands.back() + "\n"));
}

class ShippedStationTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(session.Start(SourcePath("Resources/gameLevel.xml"))); }

    GameSession session;
};

std::vector<const Room*> RoomsWith(bool (*holds)(const Room&, const std::string&),
                                   const std::string& thing) {
    std::vector<const Room*> found;
    for (const auto& [name, room] : World::GetInstance().rooms) {
        if (holds(*room, thing)) {
            found.push_back(room);
        }
    }
    return found;
}

bool HoldsItem(const Room& room, const std::string& item) {
    return room.pickables.count(item) > 0;
}
bool HoldsCharacter(const Room& room, const std::string& name) {
    return room.friendlies.count(name) > 0;
}

// The rooms a player can walk to from the start room without entering the avoided one.
std::set<const Room*> ReachableAvoiding(const Room* avoided) {
    const Room* start = Player::GetInstance().currentRoom;
    std::set<const Room*> reached = {start};
    std::vector<const Room*> toVisit = {start};
    while (!toVisit.empty()) {
        const Room* room = toVisit.back();
        toVisit.pop_back();
        for (const auto& [direction, target] : room->waypoints) {
            const Room* next = World::GetInstance().FindRoom(target);
            if (next != nullptr && next != avoided && reached.insert(next).second) {
                toVisit.push_back(next);
            }
        }
    }
    return reached;
}

// Each character or item of the second column can only be reached through the
// room of the first: the Guard Commander's carbine comes before the Armory,
// and the Neutralizer before the IT Specialist's overcharge.
struct PassedFirst {
    const char* gate;
    bool (*gateHolds)(const Room&, const std::string&);
    const char* behind;
    bool (*behindHolds)(const Room&, const std::string&);
};

const PassedFirst kOrder[] = {
    {"Guard Commander", HoldsCharacter, "Neutralizer", HoldsItem},
    {"Neutralizer", HoldsItem, "IT Specialist", HoldsCharacter},
};

TEST_F(ShippedStationTest, TheOverchargeLiesBehindTheCarbineAndTheNeutralizer) {
    for (const PassedFirst& order : kOrder) {
        std::vector<const Room*> gates = RoomsWith(order.gateHolds, order.gate);
        std::vector<const Room*> behind = RoomsWith(order.behindHolds, order.behind);
        ASSERT_EQ(gates.size(), 1u) << order.gate;
        ASSERT_EQ(behind.size(), 1u) << order.behind;
        EXPECT_EQ(ReachableAvoiding(gates[0]).count(behind[0]), 0u)
            << order.behind << " can be reached without passing " << order.gate;
    }
}

TEST_F(ShippedStationTest, NoWeaponDescriptionStatesAFigure) {
    for (const auto& [name, item] : World::GetInstance().pickables) {
        if (dynamic_cast<const Weapon*>(item) == nullptr) {
            continue;
        }
        const std::string& text = item->description;
        EXPECT_TRUE(std::none_of(text.begin(), text.end(),
                                 [](unsigned char c) { return std::isdigit(c) != 0; }))
            << name << ": " << text;
    }
}

// The manual tells the player to examine a person before talking: the
// description says what the first talk will do. So it names the reward, and
// the item of the character's quest step, which a first talk hands over too
// when the step is ready by then.
TEST_F(ShippedStationTest, EveryPersonsDescriptionNamesWhatTalkingHandsOver) {
    ASSERT_FALSE(World::GetInstance().friendlies.empty());
    for (const auto& [name, character] : World::GetInstance().friendlies) {
        std::vector<std::string> handedOver = {character->reward};
        if (const quest::Step* step = quest::TheStory().StepOf(name);
            step && !step->itemGiven.empty()) {
            handedOver.emplace_back(step->itemGiven);
        }
        for (const std::string& item : handedOver) {
            EXPECT_TRUE(Contains(character->description, item))
                << name << "'s description does not name " << item << ": "
                << character->description;
        }
    }
}

TEST_F(ShippedStationTest, HasFourteenToTwentyFourRooms) {
    std::size_t rooms = World::GetInstance().rooms.size();
    EXPECT_GE(rooms, 14u);
    EXPECT_LE(rooms, 24u);
}

}  // namespace
