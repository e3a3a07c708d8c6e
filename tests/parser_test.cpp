// What the parser makes of lines no honest player types, and of the input
// running out at each place the game reads a line. Each case states what the
// game answers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/TypedLine.h"
#include "tests/support/GameSession.h"
#include "tests/support/OutputChecks.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

const std::string kStatusLine = "\n \t \t Player Health : 100 \t Weapon : Pulse Rifle\n";

std::string SaveOnTheDock(const std::string& weaponAttribute, const std::string& inventory) {
    return "<Player><Health>100</Health><CurrentRoom>Dock</CurrentRoom><Weapon " + weaponAttribute +
           ">Pulse Rifle</Weapon><StartRoom>Dock</StartRoom><Inventory>" + inventory +
           "</Inventory></Player>";
}

// The input ends where the game waits for a line: the game ends with status 0.
struct EndOfInput {
    const char* where;
    std::vector<std::string> lines;
    std::string ending;
};

const EndOfInput kEndsOfInput[] = {
    {"AtTheMainPrompt", {}, "Crates everywhere.\n" + kStatusLine + "\n > {exit 0}\n"},
    {"AtTheCombatPrompt",
     {"Go North"},
     "Something moves.\n" + kStatusLine +
         "A hostile Dreadbot spotted you !  You could Attack it or Hack it.\n\n > {exit 0}\n"},
    // No answer is no Y: the game goes on, and ends at the next prompt.
    {"AtTheQuitQuestion",
     {"Quit"},
     "> Quit\n Unsaved progress will be lost ! Are you really abandoning the ship ? [Y/N]\n" +
         kStatusLine + "\n > {exit 0}\n"},
};

void PrintTo(const EndOfInput& c, std::ostream* out) {
    *out << c.where;
}

class EndOfInputTest : public testing::TestWithParam<EndOfInput> {};

TEST_P(EndOfInputTest, EndsTheGame) {
    GameSession session(GetParam().lines);
    ASSERT_TRUE(session.Start(FixturePath("hostile.xml")));
    EXPECT_EQ(session.Run(), 0);
    EXPECT_TRUE(EndsWith(session.console.Output(), GetParam().ending));
}

INSTANTIATE_TEST_SUITE_P(Places, EndOfInputTest, testing::ValuesIn(kEndsOfInput),
                         [](const testing::TestParamInfo<EndOfInput>& test) {
                             return std::string(test.param.where);
                         });

// A line is cut to its first 1,048,576 bytes, and the next line is read whole.
TEST(Parser, ALineOfTenMegabytesIsCutToItsFirstMegabyte) {
    std::string name(10 * 1024 * 1024, 'x');
    GameSession session;
    ASSERT_TRUE(session.Start(FixturePath("hostile.xml")));
    session.console.echoInput = false;
    std::string output = session.Play({"Take " + name, "List Inventory"});
    std::string kept = name.substr(0, kLongestTypedLine - std::string("Take ").size());
    EXPECT_TRUE(Holds(output, "\n > I can't find " + kept + " in the room \n"));
    EXPECT_TRUE(EndsWith(
        output, "The Inventory conatins : \nPulse Rifle\n" + kStatusLine + "\n > {exit 0}\n"));
}

TEST(Parser, NulBytesAndBytesThatAreNoUtf8AreComparedAsTheyAre) {
    using namespace std::string_literals;
    TempFolder folder;
    // A file called "a" exists, so a name cut short at its NUL would find it.
    std::string a = (folder.path / "a").string();
    std::ofstream(a, std::ios::binary) << SaveOnTheDock("damage=\"5\"", "");
    std::string nulName = a + "\0b.xml"s;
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
    EXPECT_EQ(fs::file_size(a), SaveOnTheDock("damage=\"5\"", "").size());
}

// A line ended CR LF: the carriage return goes with the line end, so "Go
// North\r" is Go North and "Y\r" confirms; one inside the line stays.
TEST(Parser, AFinalCarriageReturnIsDropped) {
    {
        GameSession session;
        ASSERT_TRUE(session.Start(FixturePath("hostile.xml")));
        std::string output = session.Play({"Go\rNorth\r\r", "Quit\r", "Y\r", "Help"});
        EXPECT_TRUE(
            Holds(output, "> Go\rNorth\r\nYou can only go North, South, East, West, Up or Down\n"));
        EXPECT_TRUE(EndsWith(output,
                             "> Quit\n Unsaved progress will be lost ! Are you really abandoning "
                             "the ship ? [Y/N]\nY\n{exit 0}\n"));
    }
    GameSession session;
    ASSERT_TRUE(session.Start(FixturePath("hostile.xml")));
    std::string output = session.Play({"Go North\r"});
    EXPECT_TRUE(Holds(output, "> Go North\nThe hold.\nSomething moves.\n"));
}

}  // namespace
