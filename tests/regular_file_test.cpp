// A level, save or history file that is no regular file: a FIFO that no one
// writes to, or a device, which would never end or never open. Each is
// refused at once, as a file that cannot be read is.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <tinyxml2.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "game/CommandHistory.h"
#include "game/FileSystem.h"
#include "tests/support/GameSession.h"
#include "tests/support/TempFolder.h"
#include "tools/quill-level/QuillLevel.h"
#include "world/LevelCheck.h"
#include "world/Player.h"

namespace fs = std::filesystem;

namespace {

// The files of a folder that are no regular file, each under the name of
// what it is; a symbolic link to one is no regular file either.
struct NonRegularFiles {
    TempFolder folder;
    std::vector<std::string> paths;

    NonRegularFiles() {
        std::string fifo = (folder.path / "fifo.xml").string();
        std::string link = (folder.path / "link-to-fifo.xml").string();
        if (mkfifo(fifo.c_str(), 0666) != 0) {
            throw std::runtime_error("cannot make a FIFO");
        }
        fs::create_symlink(fifo, link);
        paths = {fifo, link, "/dev/zero", "/dev/null"};
    }
};

TEST(NonRegularFiles, TheLevelCheckCannotReadThem) {
    NonRegularFiles files;
    for (const std::string& path : files.paths) {
        tinyxml2::XMLDocument document;
        std::optional<LevelProblem> problem = ReadLevelFile(path, document);
        ASSERT_TRUE(problem.has_value()) << path;
        EXPECT_EQ(FormatProblem(path, *problem), path + ": error: cannot read the level file");
    }
}

TEST(NonRegularFiles, TheGameRefusesThemAsItsLevel) {
    NonRegularFiles files;
    for (const std::string& path : files.paths) {
        GameSession session;
        EXPECT_FALSE(session.Start(path)) << path;
        EXPECT_EQ(session.console.Output(), "Initializing Game...\nLoading Game Level...\n" + path +
                                                ": error: cannot read the level file\n{exit 1}\n");
    }
}

TEST(NonRegularFiles, QuillLevelRefusesThemAsALevel) {
    NonRegularFiles files;
    for (const std::string& path : files.paths) {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunQuillLevel({"check", path}, out, err), 1) << path;
        EXPECT_EQ(out.str(), "") << path;
        EXPECT_EQ(err.str(), path + ": error: cannot read the level file\n");
    }
}

TEST(NonRegularFiles, LoadRefusesThemAsAWrongFileName) {
    NonRegularFiles files;
    GameSession session;
    ASSERT_TRUE(session.Start(FixturePath("save.xml")));
    Player& player = Player::GetInstance();
    player.health = 42;
    for (const std::string& path : files.paths) {
        session.console.ClearOutput();
        FileSystem::GetInstance().LoadGame(path);
        EXPECT_EQ(session.console.Output(), " Sorry ! Wrong file name " + path + "\n");
        EXPECT_EQ(player.health, 42);
    }
}

TEST(NonRegularFiles, TheHistoryPassesOverThemAndLeavesThemAlone) {
    NonRegularFiles files;
    for (const std::string& path : files.paths) {
        CommandHistory history(path);
        EXPECT_TRUE(history.Lines().empty()) << path;
        EXPECT_TRUE(history.Add("Go North"));
        EXPECT_EQ(history.Lines(), std::deque<std::string>{"Go North"});
    }
    EXPECT_TRUE(fs::is_fifo(files.paths[0]));
    EXPECT_TRUE(fs::is_symlink(files.paths[1]));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

}  // namespace
