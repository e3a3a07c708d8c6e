// The history file behind Up and Down at a terminal.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/CommandHistory.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestFiles.h"

namespace {

using Lines = std::deque<std::string>;

TEST(CommandHistory, LivesInTheStateFolder) {
    EXPECT_EQ(HistoryFilePath("/x/state", "/home/u"), "/x/state/quillandrine/history");
    EXPECT_EQ(HistoryFilePath(nullptr, "/home/u"), "/home/u/.local/state/quillandrine/history");
    // An empty or relative state folder does not count; HOME is used instead.
    EXPECT_EQ(HistoryFilePath("", "/home/u"), "/home/u/.local/state/quillandrine/history");
    EXPECT_EQ(HistoryFilePath("state", "/home/u"), "/home/u/.local/state/quillandrine/history");
    EXPECT_EQ(HistoryFilePath("/x/state", nullptr), "/x/state/quillandrine/history");
    // Nowhere to keep it.
    EXPECT_EQ(HistoryFilePath(nullptr, nullptr), "");
    EXPECT_EQ(HistoryFilePath(nullptr, "home"), "");
    EXPECT_EQ(HistoryFilePath("", ""), "");
}

TEST(CommandHistory, WritesEachCommandMakingTheFolders) {
    TempFolder folder;
    std::filesystem::path file = folder.path / "state" / "quillandrine" / "history";
    CommandHistory history(file);
    EXPECT_TRUE(history.Lines().empty());
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(history.Add("Go North"));
    EXPECT_EQ(ReadFile(file), "Go North\n");
    EXPECT_TRUE(history.Add("Take IC Chip"));
    EXPECT_EQ(ReadFile(file), "Go North\nTake IC Chip\n");
}

TEST(CommandHistory, LeavesOutBlankLinesAndARepeatOfTheLastCommand) {
    TempFolder folder;
    std::filesystem::path file = folder.path / "history";
    CommandHistory history(file);
    EXPECT_TRUE(history.Add("Examine Room"));
    EXPECT_FALSE(history.Add(""));
    EXPECT_FALSE(history.Add("   "));
    EXPECT_FALSE(history.Add(" \t "));
    EXPECT_FALSE(history.Add("Examine Room"));
    EXPECT_TRUE(history.Add("Go North"));
    // Only a repeat of the very last one is left out; blanks inside a command stay.
    EXPECT_TRUE(history.Add("Examine Room"));
    EXPECT_TRUE(history.Add("  Take  HackDex "));
    EXPECT_EQ(history.Lines(),
              (Lines{"Examine Room", "Go North", "Examine Room", "  Take  HackDex "}));
    EXPECT_EQ(ReadFile(file), "Examine Room\nGo North\nExamine Room\n  Take  HackDex \n");
}

TEST(CommandHistory, ReadsTheFileOfEarlierGames) {
    TempFolder folder;
    std::filesystem::path file = folder.path / "history";
    {
        CommandHistory first(file);
        first.Add("Go North");
        first.Add("Quit");
    }
    CommandHistory second(file);
    EXPECT_EQ(second.Lines(), (Lines{"Go North", "Quit"}));
    EXPECT_TRUE(second.Add("Go South"));
    EXPECT_EQ(ReadFile(file), "Go North\nQuit\nGo South\n");
}

TEST(CommandHistory, KeepsTheNewestThousandLines) {
    TempFolder folder;
    std::filesystem::path file = folder.path / "history";
    {
        std::ofstream out(file);
        for (int n = 1; n <= 1005; ++n) {
            out << "Command " << n << "\n";
            // Blank lines written by hand are dropped on reading.
            if (n % 100 == 0) {
                out << "\n";
            }
        }
    }
    CommandHistory history(file);
    ASSERT_EQ(history.Lines().size(), CommandHistory::kMaxLines);
    EXPECT_EQ(history.Lines().front(), "Command 6");
    EXPECT_EQ(history.Lines().back(), "Command 1005");
    EXPECT_TRUE(history.Add("Go North"));
    EXPECT_EQ(history.Lines().size(), 1000u);
    EXPECT_EQ(history.Lines().front(), "Command 7");
    std::string written = ReadFile(file);
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 1000);
    EXPECT_TRUE(written.starts_with("Command 7\nCommand 8\n"));
    EXPECT_TRUE(written.ends_with("Command 1005\nGo North\n"));
}

TEST(CommandHistory, AFileThatCannotBeUsedIsPassedOverSilently) {
    TempFolder folder;
    // A file stands where the folder should be: nothing can be read or written.
    std::ofstream(folder.path / "state") << "not a folder";
    CommandHistory blocked(folder.path / "state" / "quillandrine" / "history");
    EXPECT_TRUE(blocked.Lines().empty());
    EXPECT_TRUE(blocked.Add("Go North"));
    EXPECT_EQ(blocked.Lines(), Lines{"Go North"});
    EXPECT_EQ(ReadFile(folder.path / "state"), "not a folder");

    // A folder stands where the file should be.
    std::filesystem::create_directories(folder.path / "folder" / "history");
    CommandHistory folderInTheWay(folder.path / "folder" / "history");
    EXPECT_TRUE(folderInTheWay.Lines().empty());
    EXPECT_TRUE(folderInTheWay.Add("Go North"));
    EXPECT_TRUE(std::filesystem::is_directory(folder.path / "folder" / "history"));

    // No file at all: the history lives in memory only.
    CommandHistory nowhere{std::filesystem::path()};
    EXPECT_TRUE(nowhere.Add("Go North"));
    EXPECT_EQ(nowhere.Lines(), Lines{"Go North"});
}

}  // namespace
