// Start-up loads the level in the same walk as it checks it (FileSystem and
// CheckLevel with a LevelLoader); the World and the Player it makes must be
// the very ones World::LoadLevel makes from the checked document.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <typeinfo>

#include "game/FileSystem.h"
#include "game/Game.h"
#include "tests/support/GameSession.h"
#include "tests/support/TempFolder.h"
#include "tools/levelgen/LevelGenerator.h"
#include "world/LevelCheck.h"
#include "world/Player.h"
#include "world/World.h"

namespace {

std::string NameOf(const Room* room) {
    return room == nullptr ? "(none)" : room->name;
}

// Everything the World and the Player hold, written out in the order of their maps.
std::string Snapshot() {
    const World& world = World::GetInstance();
    std::ostringstream out;
    for (const auto& [name, item] : world.pickables) {
        out << "item " << name << " | " << item->name << " | " << item->description << " | "
            << typeid(*item).name();
        if (const auto* weapon = dynamic_cast<const Weapon*>(item)) {
            out << " damage " << weapon->damage;
        }
        if (const auto* box = dynamic_cast<const firstAidBox*>(item)) {
            out << " health " << box->health;
        }
        out << "\n";
    }
    for (const auto& [name, console] : world.specials) {
        out << "console " << name << " | " << console->name << " | " << console->description
            << " | " << console->activated << "\n";
    }
    for (const auto& [name, character] : world.friendlies) {
        out << "character " << name << " | " << character->name << " | " << character->reward
            << " | " << character->dialog << " | " << character->description << "\n";
    }
    for (const auto& [name, room] : world.rooms) {
        out << "room " << name << " | " << room->name << " | " << room->description << " | "
            << room->action << " | " << room->keycard << " | locked " << room->locked << " visited "
            << room->visited << "\n";
        for (const auto& [item, count] : room->pickables) {
            out << "  object " << item << " " << count << "\n";
        }
        for (const auto& [console, one] : room->specials) {
            out << "  console " << console << " " << one << "\n";
        }
        for (const auto& [kind, robots] : room->enemies.ByKind()) {
            for (const Enemy& robot : robots) {
                out << "  robot " << kind << " " << robot.GetName() << " " << robot.health << " "
                    << robot.attack << " " << robot.hostile << "\n";
            }
        }
        for (const auto& [direction, target] : room->waypoints) {
            out << "  way " << direction << " " << target << "\n";
        }
        for (const auto& [character, record] : room->friendlies) {
            out << "  character " << character << " "
                << (record == world.FindFriendly(character) ? "same" : "other") << "\n";
        }
    }
    for (const auto& [kind, robot] : world.enemies) {
        out << "kind " << kind << " " << robot->health << " " << robot->attack << "\n";
    }
    const Player& player = Player::GetInstance();
    out << "player " << NameOf(player.startRoom) << " | " << NameOf(player.currentRoom) << " | "
        << player.WeaponName() << " | " << player.health << " |";
    for (const std::string& item : player.inventory) {
        out << " " << item;
    }
    return out.str() + "\n";
}

// The World of start-up, and the World of the check followed by World::LoadLevel.
void ExpectTheSameWorld(const std::string& level) {
    SCOPED_TRACE(level);
    ForgetGame();
    World::GetInstance();
    FileSystem::GetInstance().LoadLevel(level);
    std::string startUp = Snapshot();
    ForgetGame();

    tinyxml2::XMLDocument document;
    ASSERT_FALSE(ReadLevelFile(level, document));
    ASSERT_TRUE(CheckLevel(document).empty());
    World::GetInstance().LoadLevel(document.RootElement());
    std::string loader = Snapshot();
    ForgetGame();

    EXPECT_GT(startUp.size(), 200u);
    // The first line that differs, not two whole stations.
    std::istringstream a(startUp);
    std::istringstream b(loader);
    std::string lineA;
    std::string lineB;
    int line = 1;
    for (; std::getline(a, lineA); ++line) {
        if (!std::getline(b, lineB) || lineA != lineB) {
            break;
        }
    }
    EXPECT_TRUE(startUp == loader) << "line " << line << ": start-up has\n  " << lineA
                                   << "\nWorld::LoadLevel has\n  " << lineB;
}

TEST(StartUpLoad, MakesTheWorldOfTheLoaderOnEveryAcceptedLevel) {
    ExpectTheSameWorld(SourcePath("Resources/gameLevel.xml"));
    int levels = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(FixturePath(""))) {
        std::string path = entry.path().string();
        if (entry.path().extension() != ".xml" || path.find("/saves/") != std::string::npos) {
            continue;
        }
        tinyxml2::XMLDocument document;
        if (ReadLevelFile(path, document) || !CheckLevel(document).empty()) {
            continue;  // refused at start-up: there is no World to compare
        }
        ExpectTheSameWorld(path);
        ++levels;
    }
    EXPECT_GE(levels, 10);
}

TEST(StartUpLoad, MakesTheWorldOfTheLoaderOnAGeneratedStation) {
    TempFolder folder;
    WriteGeneratedLevel(folder.path / "station.xml", 1500, 9);
    ExpectTheSameWorld((folder.path / "station.xml").string());
}

// A problem found after rooms were loaded still refuses the level, with the
// same first problem as the check alone.
TEST(StartUpLoad, ARefusedLevelIsRefusedWithTheFirstProblem) {
    TempFolder folder;
    std::filesystem::path level = folder.path / "level.xml";
    std::string text = GenerateLevel(20, 4);
    // The Guard Commander's reward is checked last of all, after every room.
    std::string reward = "<reward>Arc Carbine</reward>";
    text.replace(text.find(reward), reward.size(), "<reward>PainKiller</reward>");
    {
        std::ofstream out(level);
        out << text;
    }
    GameSession session;
    EXPECT_FALSE(session.Start(level.string()));
    std::string output = session.console.Output();
    EXPECT_NE(output.find(": error: the reward \"PainKiller\" of character \"Guard Commander\" "
                          "must be of type \"weapon\", not \"firstAid\"\n{exit 1}\n"),
              std::string::npos)
        << output;
}

}  // namespace
