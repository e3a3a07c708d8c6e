// Input that no honest player types: numbers at the edge of their range, huge
// lines and files, bytes that are no text, deep XML, file names that name no
// file. Each case states what the game answers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "game/FileSystem.h"
#include "tests/support/GameSession.h"
#include "tests/support/TempFolder.h"
#include "world/Object.h"
#include "world/Player.h"
#include "world/Room.h"
#include "world/World.h"

namespace {

namespace fs = std::filesystem;

std::string FileIn(const TempFolder& folder, const std::string& name) {
    return (folder.path / name).string();
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    if (!file) {
        throw std::runtime_error("cannot write " + path);
    }
}

std::string Repeat(const std::string& text, int times) {
    std::string repeated;
    repeated.reserve(text.size() * times);
    for (int i = 0; i < times; ++i) {
        repeated += text;
    }
    return repeated;
}

// Does the output hold the text? Huge outputs are not printed on failure.
testing::AssertionResult Holds(const std::string& output, const std::string& text) {
    if (output.find(text) != std::string::npos) {
        return testing::AssertionSuccess();
    }
    testing::AssertionResult failure = testing::AssertionFailure();
    failure << "the output lacks \"" << text.substr(0, 300) << "\"";
    if (output.size() < 20000) {
        failure << "\nthe output:\n" << output;
    }
    return failure;
}

testing::AssertionResult EndsWith(const std::string& output, const std::string& text) {
    if (output.size() >= text.size() &&
        output.compare(output.size() - text.size(), text.size(), text) == 0) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "the output does not end with \"" << text << "\"\nthe output:\n"
           << output;
}

const char* const kStatusLine = "\n \t \t Player Health : 100 \t Weapon : Pulse Rifle\n";

std::string SaveOnTheDock(const std::string& weaponAttribute, const std::string& inventory) {
    return "<Player><Health>100</Health><CurrentRoom>Dock</CurrentRoom><Weapon " + weaponAttribute +
           ">Pulse Rifle</Weapon><StartRoom>Dock</StartRoom><Inventory>" + inventory +
           "</Inventory></Player>";
}

TEST(HostileInput, LevelDamageAtTheTopOfTheRangeWrapsAroundWithTheSpecialistsBonus) {
    GameSession session;
    ASSERT_TRUE(session.Start(FixturePath("hostile.xml")));
    // The Neutralizer does 2147483647; the IT Specialist adds 20 to the wielded
    // weapon, which wraps around to -2147483629. The Guard Commander's rifle
    // (damage 5) wounds the Android to 15 first, so that the wrapped shot
    // heals it to 15 + 2147483629 = 2147483644 instead of destroying it.
    std::string output = session.Play({"Take Neutralizer", "Use Neutralizer", "Talk IT Specialist",
                                       "Talk Guard Commander", "Attack Android", "Use Neutralizer",
                                       "Attack Android"});
    EXPECT_TRUE(Holds(output,
                      "Firing Pulse Rifle at Android\nAndroid attacking... \n"
                      "Enemy Health : 15 \t \t Player Health : 80\n"));
    EXPECT_TRUE(Holds(output,
                      "Firing Neutralizer at Android\nAndroid attacking... \n"
                      "Enemy Health : 2147483644 \t \t Player Health : 60\n"));
    EXPECT_EQ(DamageOf(World::GetInstance().FindPickable("Neutralizer")), -2147483629);
}

TEST(HostileInput, SavedDamageAtTheBottomOfTheRangeWrapsAroundInTheShot) {
    TempFolder folder;
    std::string save = FileIn(folder, "low.xml");
    WriteFile(save, SaveOnTheDock("damage=\"-2147483648\"", "<Pickable>Pulse Rifle</Pickable>"));
    GameSession session;
    ASSERT_TRUE(session.Start(FixturePath("hostile.xml")));
    // 20 - (-2147483648) wraps around to -2147483628: the Android is destroyed.
    std::string output = session.Play({"Load " + save, "Attack Android"});
    EXPECT_TRUE(Holds(output, " Successfully Loaded " + save + "\n"));
    EXPECT_TRUE(Holds(output,
                      "Firing Pulse Rifle at Android\nAndroid destroyed ! \n"
                      "Player Health : 100\n"));
    EXPECT_EQ(DamageOf(Player::GetInstance().weapon), -2147483648);
}

TEST(HostileInput, ALineOfTenMegabytesIsOneCommand) {
    std::string name(10 * 1024 * 1024, 'x');
    GameSession session;
    ASSERT_TRUE(session.Start(FixturePath("hostile.xml")));
    session.console.echoInput = false;
    std::string output = session.Play({"Take " + name, "List Inventory"});
    EXPECT_TRUE(Holds(output, "\n > I can't find " + name + " in the room \n"));
    EXPECT_TRUE(EndsWith(output, "The Inventory conatins : \nPulse Rifle\n" +
                                     std::string(kStatusLine) + "\n > {exit 0}\n"));
}

TEST(HostileInput, StandardInputReadsALineOfTenMegabytesWhole) {
    std::string line(10 * 1024 * 1024, 'y');
    std::istringstream input(line + "\nnext\n");
    std::streambuf* saved = std::cin.rdbuf(input.rdbuf());
    InstallConsole(nullptr);
    std::optional<std::string> first = TheConsole().ReadLine();
    std::optional<std::string> second = TheConsole().ReadLine();
    std::optional<std::string> third = TheConsole().ReadLine();
    std::cin.rdbuf(saved);
    std::cin.clear();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->size(), line.size());
    EXPECT_TRUE(*first == line);
    EXPECT_EQ(second, "next");
    EXPECT_EQ(third, std::nullopt);
}

TEST(HostileInput, NulBytesAndBytesThatAreNoUtf8AreComparedAsTheyAre) {
    using namespace std::string_literals;
    TempFolder folder;
    // A file called "a" exists, so a name cut short at its NUL would find it.
    WriteFile(FileIn(folder, "a"), SaveOnTheDock("damage=\"5\"", ""));
    std::string nulName = FileIn(folder, "a") + "\0b.xml"s;
    GameSession session;
    ASSERT_TRUE(session.Start(FixturePath("hostile.xml")));
    std::string output = session.Play({
        "Take Caf\xe9 Mug",
        "Take Caf\xc3\xa9 Mug",
        "Drop Caf\xe9 Mug\0"s,
        "Go\0North"s,
        "Go Nor\0th"s,
        "Examine \xff\xfe",
        "Save " + nulName,
        "Load " + nulName,
        "List Inventory",
    });
    EXPECT_TRUE(Holds(output, "> Take Caf\xe9 Mug\nCaf\xe9 Mug added to inventory \n"));
    EXPECT_TRUE(Holds(output, "I can't find Caf\xc3\xa9 Mug in the room \n"));
    EXPECT_TRUE(Holds(output, "Caf\xe9 Mug\0 ?. Can't drop what I don't have.... \n"s));
    EXPECT_TRUE(Holds(output, "> Go\0North\nInvalid Command\n"s));
    EXPECT_TRUE(
        Holds(output, "> Go Nor\0th\nYou can only go North, South, East, West, Up or Down\n"s));
    EXPECT_TRUE(Holds(output, "> Examine \xff\xfe\nExamine what ? \n"));
    // No file name holds a NUL byte: the name is refused, not cut short.
    EXPECT_TRUE(Holds(output, " Sorry ! Could not save to " + nulName + "\n"));
    EXPECT_TRUE(Holds(output, " Sorry ! Wrong file name " + nulName + "\n"));
    EXPECT_FALSE(Holds(output, " Successfully Loaded "));
    EXPECT_EQ(fs::file_size(FileIn(folder, "a")), SaveOnTheDock("damage=\"5\"", "").size());
}

TEST(HostileInput, ACarriageReturnStaysInTheLine) {
    GameSession session;
    ASSERT_TRUE(session.Start(FixturePath("hostile.xml")));
    // The carriage return is white space to the split: "Quit\r" is Quit with an
    // empty argument, so it asks; but "Y\r" is not "Y".
    std::string output = session.Play({"Go North\r", "Quit\r", "Y\r"});
    EXPECT_TRUE(
        Holds(output, "> Go North\r\nYou can only go North, South, East, West, Up or Down\n"));
    EXPECT_TRUE(Holds(output,
                      "> Quit\r\n Unsaved progress will be lost ! Are you really abandoning the "
                      "ship ? [Y/N]\nY\r\n" +
                          std::string(kStatusLine) + "\n > {exit 0}\n"));
}

TEST(HostileInput, EndOfInputAtTheMainPromptEndsTheGame) {
    GameSession session;
    ASSERT_TRUE(session.Start(FixturePath("hostile.xml")));
    EXPECT_EQ(session.Run(), 0);
    EXPECT_TRUE(EndsWith(session.console.Output(),
                         "Crates everywhere.\n" + std::string(kStatusLine) + "\n > {exit 0}\n"));
}

TEST(HostileInput, EndOfInputAtTheCombatPromptEndsTheGame) {
    GameSession session({"Go North"});
    ASSERT_TRUE(session.Start(FixturePath("hostile.xml")));
    EXPECT_EQ(session.Run(), 0);
    EXPECT_TRUE(EndsWith(session.console.Output(),
                         "Something moves.\n" + std::string(kStatusLine) +
                             "A hostile Dreadbot spotted you !  You could Attack it or Hack "
                             "it.\n\n > {exit 0}\n"));
}

TEST(HostileInput, EndOfInputAtTheQuitQuestionIsNoYesAndEndsTheGameAtTheNextPrompt) {
    GameSession session({"Quit"});
    ASSERT_TRUE(session.Start(FixturePath("hostile.xml")));
    EXPECT_EQ(session.Run(), 0);
    EXPECT_TRUE(EndsWith(session.console.Output(),
                         "> Quit\n Unsaved progress will be lost ! Are you really abandoning the "
                         "ship ? [Y/N]\n" +
                             std::string(kStatusLine) + "\n > {exit 0}\n"));
}

TEST(HostileInput, ALevelNestedThousandsDeepIsRefusedWithAClearError) {
    TempFolder folder;
    std::string level = FileIn(folder, "deep.xml");
    WriteFile(level, "<level>" + Repeat("<rooms>", 5000) + Repeat("</rooms>", 5000) + "</level>");
    GameSession session;
    EXPECT_FALSE(session.Start(level));
    EXPECT_EQ(session.console.Output(),
              "Initializing Game...\nLoading Game Level...\n" + level +
                  ":1: error: not well-formed XML: elements are nested too deeply\n"
                  // A line of 80,000 bytes: its first 120 only.
                  "<level>" +
                  Repeat("<rooms>", 16) + "<...\n^\n{exit 1}\n");
}

TEST(HostileInput, ASaveNestedThousandsDeepIsAWrongFile) {
    TempFolder folder;
    std::string save = FileIn(folder, "deep.xml");
    WriteFile(save, "<Player>" + Repeat("<Inventory>", 5000) + Repeat("</Inventory>", 5000) +
                        "</Player>");
    GameSession session;
    ASSERT_TRUE(session.Start(FixturePath("hostile.xml")));
    std::string output = session.Play({"Load " + save});
    EXPECT_TRUE(Holds(output, "> Load " + save + "\n Sorry ! Wrong file name " + save + "\n"));
}

TEST(HostileInput, ASaveWithAMillionItemsLoads) {
    TempFolder folder;
    std::string save = FileIn(folder, "hoard.xml");
    WriteFile(save, SaveOnTheDock("damage=\"5\"", Repeat("<Pickable>Trophy</Pickable>", 1000000)));
    GameSession session;
    ASSERT_TRUE(session.Start(FixturePath("hostile.xml")));
    std::string output = session.Play({"Load " + save, "Take Caf\xe9 Mug"});
    EXPECT_TRUE(Holds(output, " Successfully Loaded " + save + "\n"));
    EXPECT_TRUE(Holds(output, "Caf\xe9 Mug added to inventory \n"));
    const std::list<std::string>& inventory = Player::GetInstance().inventory;
    EXPECT_EQ(inventory.size(), 1000002u);
    EXPECT_EQ(inventory.front(), "Pulse Rifle");
    EXPECT_EQ(inventory.back(), "Caf\xe9 Mug");
}

TEST(HostileInput, ALevelOfAHundredThousandRoomsLoads) {
    constexpr int kRooms = 100000;
    TempFolder folder;
    std::string level = FileIn(folder, "huge.xml");
    std::string text =
        "<level><pickables><pickable type='weapon'><name>Pulse Rifle</name><damage>25</damage>"
        "</pickable></pickables><rooms>";
    for (int i = 0; i < kRooms; ++i) {
        std::string name = "Room " + std::to_string(i);
        text += "<room name='" + name + "'>" + (i == 0 ? "<startRoom/>" : "") + "<description>" +
                name +
                " here.</description><action>-</action>"
                "<locked>No</locked><pickables><object name='Pulse Rifle'>1</object></pickables>"
                "<waypoint><room direction='North'>Room " +
                std::to_string(i + 1) + "</room></waypoint></room>";
    }
    WriteFile(level, text + "</rooms></level>");
    GameSession session;
    ASSERT_TRUE(session.Start(level));
    EXPECT_EQ(World::GetInstance().rooms.size(), static_cast<std::size_t>(kRooms));
    std::string output = session.Play({"Go North", "Go North", "Go North", "Examine Room"});
    EXPECT_TRUE(Holds(output, "\nI'm in the Room 3\nRoom 3 here.\n"));
}

TEST(HostileInput, SavingWhereNoFileCanBeIsRefused) {
    TempFolder folder;
    std::string folderName = folder.path.string();
    std::string missing = FileIn(folder, "missing/game.xml");
    GameSession session;
    ASSERT_TRUE(session.Start(FixturePath("hostile.xml")));
    std::string output = session.Play({"Save " + folderName, "Save " + missing,
                                       "Save " + folderName + "/", "Load " + folderName});
    EXPECT_TRUE(Holds(
        output, "> Save " + folderName + "\n Sorry ! Could not save to " + folderName + "\n"));
    EXPECT_TRUE(
        Holds(output, "> Save " + missing + "\n Sorry ! Could not save to " + missing + "\n"));
    EXPECT_TRUE(Holds(
        output, "> Save " + folderName + "/\n Sorry ! Could not save to " + folderName + "/\n"));
    EXPECT_TRUE(
        Holds(output, "> Load " + folderName + "\n Sorry ! Wrong file name " + folderName + "\n"));
    EXPECT_TRUE(fs::is_empty(folder.path));

    session.console.ClearOutput();
    FileSystem::GetInstance().SaveGame("");
    EXPECT_EQ(session.console.Output(), " Sorry ! Could not save to \n");
}

}  // namespace
