// The history file behind Up and Down at a terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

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
    // The command is added to the end of the file; nothing before it is written again.
    std::string written = ReadFile(file);
    EXPECT_TRUE(written.starts_with("Command 1\nCommand 2\n"));
    EXPECT_TRUE(written.ends_with("Command 1005\nGo North\n"));
}

// Past twice the lines it keeps, the file is cut to the newest thousand
// commands, blank lines left out.
TEST(CommandHistory, CutsAFileThatHasGrownToItsNewestThousandLines) {
    TempFolder folder;
    std::filesystem::path file = folder.path / "history";
    {
        std::ofstream out(file);
        for (int n = 1; n <= 2000; ++n) {
            out << "Command " << n << "\n" << (n % 500 == 0 ? "  \n" : "");
        }
    }
    CommandHistory history(file);
    EXPECT_TRUE(history.Add("Go North"));
    std::string written = ReadFile(file);
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 1000);
    EXPECT_TRUE(written.starts_with("Command 1002\nCommand 1003\n"));
    EXPECT_TRUE(written.ends_with("Command 2000\nGo North\n"));
    EXPECT_EQ(written.find("\n  \n"), std::string::npos);
    // Then it grows again by appending.
    EXPECT_TRUE(history.Add("Go South"));
    EXPECT_EQ(ReadFile(file), written + "Go South\n");
}

// A file of 3 MiB is read from its last MiB: lines of 3 KiB, so that MiB
// holds 341 of them whole, and the line it begins inside of is left out.
TEST(CommandHistory, ReadsOnlyTheLastMegabyteOfALargeFile) {
    TempFolder folder;
    std::filesystem::path file = folder.path / "history";
    const std::size_t lineBytes = 3 * 1024;
    const int lineCount = 1024;
    {
        std::ofstream out(file, std::ios::binary);
        for (int n = 1; n <= lineCount; ++n) {
            std::string number = std::to_string(n);
            out << number << std::string(lineBytes - 1 - number.size(), '.') << "\n";
        }
    }
    ASSERT_EQ(std::filesystem::file_size(file), lineBytes * lineCount);
    CommandHistory history(file);
    std::size_t whole = CommandHistory::kReadBytes / lineBytes;
    ASSERT_EQ(history.Lines().size(), whole);
    EXPECT_TRUE(history.Lines().front().starts_with(std::to_string(lineCount - whole + 1) + "."));
    EXPECT_TRUE(history.Lines().back().starts_with(std::to_string(lineCount) + "."));
    // A file longer than what was read is cut at the first command added.
    EXPECT_TRUE(history.Add("Go North"));
    std::string written = ReadFile(file);
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), static_cast<long>(whole) + 1);
    EXPECT_TRUE(written.ends_with("\nGo North\n"));
}

// Two games at once, each with the history it read at its start: each adds
// its commands to the file, and neither writes over the other's.
TEST(CommandHistory, TwoGamesAtOnceBothKeepTheirCommands) {
    TempFolder folder;
    std::filesystem::path file = folder.path / "history";
    CommandHistory first(file);
    CommandHistory second(file);
    EXPECT_TRUE(first.Add("Go North"));
    EXPECT_TRUE(second.Add("Take HackDex"));
    EXPECT_TRUE(first.Add("Go South"));
    EXPECT_TRUE(second.Add("List Inventory"));
    EXPECT_EQ(ReadFile(file), "Go North\nTake HackDex\nGo South\nList Inventory\n");
    EXPECT_EQ(first.Lines(), (Lines{"Go North", "Go South"}));
    CommandHistory third(file);
    EXPECT_EQ(third.Lines().size(), 4u);
}

// Another game holding the lock is waited for; the command goes in after it.
TEST(CommandHistory, AddsUnderTheLockOfOtherGames) {
    TempFolder folder;
    std::filesystem::path file = folder.path / "history";
    std::ofstream(file) << "Go North\n";
    CommandHistory history(file);
    int other = open(file.c_str(), O_RDWR | O_APPEND);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX), 0);
    std::thread adding([&] { history.Add("Take HackDex"); });
    // While the other game holds the lock, nothing is written.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(ReadFile(file), "Go North\n");
    ASSERT_EQ(write(other, "Go South\n", 9), 9);
    flock(other, LOCK_UN);
    adding.join();
    close(other);
    EXPECT_EQ(ReadFile(file), "Go North\nGo South\nTake HackDex\n");
}

// What a person typed is theirs alone: the file 0600, the folders made for
// it 0700, whatever the umask lets through; a folder that was there is left as it is.
TEST(CommandHistory, IsCreatedForItsOwnerAlone) {
    TempFolder folder;
    std::filesystem::create_directories(folder.path / "state");
    std::filesystem::permissions(folder.path / "state", std::filesystem::perms(0755));
    std::filesystem::path file = folder.path / "state" / "quillandrine" / "deeper" / "history";
    mode_t savedMask = umask(0);
    CommandHistory history(file);
    history.Add("Go North");
    umask(savedMask);
    auto modeOf = [](const std::filesystem::path& path) {
        struct stat status {};
        stat(path.c_str(), &status);
        return status.st_mode & 07777;
    };
    EXPECT_EQ(modeOf(file), 0600u);
    EXPECT_EQ(modeOf(file.parent_path()), 0700u);
    EXPECT_EQ(modeOf(folder.path / "state" / "quillandrine"), 0700u);
    EXPECT_EQ(modeOf(folder.path / "state"), 0755u);
    EXPECT_EQ(ReadFile(file), "Go North\n");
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

// A symbolic link in the history's place is neither read, nor written, nor
// cut: the file it names may be anything of the user's. The history of the
// game stays in memory.
TEST(CommandHistory, ASymbolicLinkInItsPlaceIsNotFollowed) {
    TempFolder folder;
    std::string notes;
    for (int n = 1; n <= 3000; ++n) {
        notes += "Note " + std::to_string(n) + "\n";
    }
    WriteFile(folder.path / "notes", notes);
    std::filesystem::create_symlink(folder.path / "notes", folder.path / "history");
    CommandHistory linked(folder.path / "history");
    EXPECT_TRUE(linked.Lines().empty());
    EXPECT_TRUE(linked.Add("Go North"));
    EXPECT_EQ(linked.Lines(), Lines{"Go North"});
    EXPECT_EQ(ReadFile(folder.path / "notes"), notes);

    // A link to no file yet: the file it names is not made.
    std::filesystem::create_symlink(folder.path / "made", folder.path / "dangling");
    CommandHistory dangling(folder.path / "dangling");
    EXPECT_TRUE(dangling.Add("Go North"));
    EXPECT_EQ(dangling.Lines(), Lines{"Go North"});
    EXPECT_FALSE(std::filesystem::exists(folder.path / "made"));
}

}  // namespace
