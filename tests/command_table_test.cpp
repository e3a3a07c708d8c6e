// The command table is the one place a command is described: its word, its
// handler, what Tab offers after it and whether a fight refuses it. Each row
// is checked here against what the parser, Help, completion and the combat
// prompt do with it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "game/Completion.h"
#include "game/Parser.h"
#include "tests/support/GameSession.h"
#include "tests/support/TempFolder.h"
#include "world/Player.h"

namespace {

using Names = std::vector<std::string>;

struct Row {
    const char* word;
    bool refusedInFight;
    // What Tab offers after the word in the Corridor of exploration.xml, with
    // a save and a folder in the working folder.
    Names tabOffers;
};

const Names kEverythingInTheCorridor = {"Android",    "Captain",     "Cook",
                                        "HackDex",    "Key Card",    "Left Thruster",
                                        "PainKiller", "Pulse Rifle", "Room"};
const Names kSaves = {"game.xml", "saves/"};

// In the order Help lists them.
const Row kRows[] = {
    {"Examine", false, kEverythingInTheCorridor},
    {"Attack", false, {"Android"}},
    {"Talk", true, {"Captain", "Cook"}},
    {"Go", true, {"East", "South", "Up", "West"}},
    {"Take", false, {"HackDex", "Key Card", "PainKiller"}},
    {"Drop", false, {"Pulse Rifle"}},
    {"List", false, {"Inventory"}},
    {"Use", false, {"Pulse Rifle"}},
    {"Save", true, kSaves},
    {"Load", true, kSaves},
    {"Help", false, {}},
    {"Quit", true, {}},
    {"Hack", false, {"Android"}},
    {"Activate", true, {"Left Thruster"}},
};

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.word;
}

const std::string kRefusal = " You are in a combat ! You can't do that ! \n";
const std::string kInvalidInFight = " Invalid Command ! Try saying ' Help Me ' \n";

TEST(CommandTable, HelpListsTheTableInOrder) {
    const auto& table = Parser::GetInstance().Commands();
    ASSERT_EQ(table.size(), std::size(kRows));
    std::string listed = "You could use the commands : \n";
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_STREQ(table[i].word, kRows[i].word);
        listed += std::string(kRows[i].word) + "\n";
    }
    std::string output = PlayTranscript("exploration.xml", {"Help"});
    EXPECT_NE(output.find("> Help\n" + listed), std::string::npos) << output;
}

class CommandRow : public testing::TestWithParam<Row> {
protected:
    const Parser::Command& Command() const {
        const Parser::Command* command = Parser::GetInstance().FindCommand(GetParam().word);
        EXPECT_NE(command, nullptr) << GetParam().word;
        return *command;
    }
};

// At the main prompt the word runs its handler, whatever it answers: only a
// word outside the table is an invalid command.
TEST_P(CommandRow, TheWordParses) {
    TempFolder folder;
    WorkingDirectory inFolder(folder.path);
    std::string line = std::string(GetParam().word) + " Nothing";
    std::string output = PlayTranscript("exploration.xml", {line});
    EXPECT_EQ(output.find("Invalid Command"), std::string::npos) << output;
    EXPECT_EQ(Command().word, std::string(GetParam().word));
}

TEST_P(CommandRow, TabOffersWhatTheRowSays) {
    TempFolder folder;
    std::ofstream(folder.path / "game.xml") << "<Player/>";
    std::ofstream(folder.path / "notes.txt") << "not a save";
    std::filesystem::create_directory(folder.path / "saves");
    GameSession session;
    ASSERT_TRUE(session.Start(FixturePath("exploration.xml")));
    session.Play({"Go North"});
    std::string typed = std::string(GetParam().word) + " ";
    EXPECT_EQ(CompleteLine(typed, Player::GetInstance(), folder.path).candidates,
              GetParam().tabOffers);
}

// In a fight the row decides: the refusal, or the handler runs.
TEST_P(CommandRow, TheFightRefusesWhatTheRowSays) {
    EXPECT_EQ(Command().refusedInFight, GetParam().refusedInFight);
    std::string line = std::string(GetParam().word) + " Nothing";
    std::string output = PlayTranscript("hostile.xml", {"Go North", line});
    std::string typed = "> " + line + "\n";
    std::size_t answer = output.find(typed);
    ASSERT_NE(answer, std::string::npos) << output;
    std::string after = output.substr(answer + typed.size());
    EXPECT_EQ(after.starts_with(kRefusal), GetParam().refusedInFight) << output;
    EXPECT_FALSE(after.starts_with(kInvalidInFight)) << output;
}

INSTANTIATE_TEST_SUITE_P(Rows, CommandRow, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& test) {
                             return std::string(test.param.word);
                         });

}  // namespace
