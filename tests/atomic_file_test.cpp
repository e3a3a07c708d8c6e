// What Save replaces: the file at the end of a chain of symbolic links, with
// its own permissions, and never anything that is not a regular file someone
// may write. No temporary file is ever left behind, not even past a file-size
// limit.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "game/FileSystem.h"
#include "files/AtomicFile.h"
#include "tests/support/GameSession.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestFiles.h"
#include "world/Player.h"

namespace fs = std::filesystem;

namespace {

// An earlier save, as Save replaces only saves.
const char* const kOlder = "<Player><Health>1</Health></Player>\n";

mode_t ModeOf(const fs::path& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 ? status.st_mode : 0;
}

// Save as the Save command calls it, in a fresh folder that is the working directory.
class AtomicFileTest : public testing::Test {
protected:
    AtomicFileTest() : inFolder(folder.path) {
        EXPECT_TRUE(session.Start(FixturePath("save.xml")));
    }

    std::string Save(const std::string& name) { return session.Save(name); }
    bool IsASave(const fs::path& path) { return ReadFile(path).starts_with("<Player>\n"); }

    TempFolder folder;
    WorkingDirectory inFolder;
    GameSession session;
};

// ---- Symbolic links of the last component.

TEST_F(AtomicFileTest, ALinkLeadsToTheFileItNamesAndStays) {
    fs::create_directories("saves/deep");
    fs::create_directories("links");
    WriteFile("saves/deep/game.xml", kOlder);
    // Relative links are followed from the folder of their link; absolute ones as they stand.
    fs::create_symlink("../saves/step", "links/game.xml");
    fs::create_symlink("deep/game.xml", "saves/step");
    fs::create_symlink(fs::absolute("links/game.xml"), "absolute.xml");
    for (const char* name : {"links/game.xml", "absolute.xml"}) {
        fs::remove("saves/deep/game.xml");
        WriteFile("saves/deep/game.xml", kOlder);
        EXPECT_EQ(Save(name), " Progress Saved ! \n") << name;
        EXPECT_TRUE(IsASave("saves/deep/game.xml")) << name;
        EXPECT_EQ(fs::read_symlink("links/game.xml"), "../saves/step");
        EXPECT_EQ(fs::read_symlink("saves/step"), "deep/game.xml");
        EXPECT_TRUE(fs::is_symlink("absolute.xml"));
        EXPECT_EQ(FolderListing("saves/deep"), std::set<std::string>{"game.xml"});
        EXPECT_EQ(FolderListing("links"), std::set<std::string>{"game.xml"});
    }
}

TEST_F(AtomicFileTest, ALinkToAMissingFileMakesThatFile) {
    fs::create_directory("saves");
    fs::create_symlink("saves/new.xml", "game.xml");
    EXPECT_EQ(Save("game.xml"), " Progress Saved ! \n");
    EXPECT_TRUE(fs::is_symlink("game.xml"));
    EXPECT_TRUE(IsASave("saves/new.xml"));
    EXPECT_EQ(FolderListing("saves"), std::set<std::string>{"new.xml"});
}

TEST_F(AtomicFileTest, ALinkIntoAMissingFolderFails) {
    fs::create_symlink("missing/new.xml", "game.xml");
    EXPECT_EQ(Save("game.xml"), " Sorry ! Could not save to game.xml\n");
    EXPECT_EQ(FolderListing("."), std::set<std::string>{"game.xml"});
}

TEST_F(AtomicFileTest, OnlyTheLastComponentIsResolved) {
    // The folder part is used as typed: "via/.." is the folder of via's target's parent
    // for the system, and a link in the last component is read from there.
    fs::create_directories("real/inner");
    fs::create_directory_symlink("real/inner", "via");
    fs::create_symlink("game.xml", "real/link.xml");
    EXPECT_EQ(Save("via/../link.xml"), " Progress Saved ! \n");
    EXPECT_TRUE(IsASave("real/game.xml"));
    EXPECT_TRUE(fs::is_symlink("real/link.xml"));
    EXPECT_TRUE(fs::is_symlink("via"));
    EXPECT_EQ(FolderListing("real"), (std::set<std::string>{"game.xml", "inner", "link.xml"}));
}

TEST_F(AtomicFileTest, LinksThatLoopFail) {
    fs::create_symlink("self.xml", "self.xml");
    fs::create_symlink("b.xml", "a.xml");
    fs::create_symlink("a.xml", "b.xml");
    for (const char* name : {"self.xml", "a.xml"}) {
        EXPECT_EQ(Save(name), std::string(" Sorry ! Could not save to ") + name + "\n");
    }
    EXPECT_EQ(FolderListing("."), (std::set<std::string>{"a.xml", "b.xml", "self.xml"}));
}

// A chain of links as long as the system follows is followed; one link more is not.
TEST_F(AtomicFileTest, AsManyLinksAreFollowedAsTheSystemFollows) {
    WriteFile("end.xml", kOlder);
    std::string previous = "end.xml";
    int longest = 0;
    for (int length = 1; length <= 60; ++length) {
        std::string link = "link" + std::to_string(length);
        fs::create_symlink(previous, link);
        previous = link;
        int descriptor = open(link.c_str(), O_RDONLY);
        if (descriptor < 0) {
            ASSERT_EQ(errno, ELOOP);
            break;
        }
        close(descriptor);
        longest = length;
    }
    ASSERT_GE(longest, 8);
    ASSERT_LT(longest, 60);
    std::string last = "link" + std::to_string(longest);
    EXPECT_EQ(Save(last), " Progress Saved ! \n");
    EXPECT_TRUE(IsASave("end.xml"));
    std::string tooLong = "link" + std::to_string(longest + 1);
    EXPECT_EQ(Save(tooLong), " Sorry ! Could not save to " + tooLong + "\n");
    EXPECT_EQ(FolderListing(".").size(), static_cast<std::size_t>(longest + 2));
}

// The temporary file is written in the folder of the file it replaces.
TEST(ReplaceFileAtomically, WritesTheTemporaryFileBesideTheTarget) {
    TempFolder folder;
    fs::create_directories(folder.path / "target");
    fs::create_directories(folder.path / "links");
    fs::create_symlink("../target/game.xml", folder.path / "links" / "game.xml");
    fs::path written;
    ASSERT_TRUE(
        ReplaceFileAtomically((folder.path / "links" / "game.xml").string(), [&](std::FILE* file) {
            written = fs::read_symlink("/proc/self/fd/" + std::to_string(fileno(file)));
            return std::fputs("text", file) >= 0;
        }));
    EXPECT_EQ(written.parent_path(), fs::canonical(folder.path / "target"));
    EXPECT_EQ(ReadFile(folder.path / "target" / "game.xml"), "text");
}

// ---- Permissions and the kind of file replaced.

TEST_F(AtomicFileTest, AReplacedFileKeepsItsPermissionBits) {
    struct Case {
        mode_t before;
        mode_t after;
    };
    const Case cases[] = {{0600, 0600}, {0640, 0640}, {0777, 0777},  {0200, 0200},
                          {0020, 0020}, {0002, 0002}, {04755, 0755}, {01666, 0666}};
    mode_t previousMask = umask(077);
    for (const Case& each : cases) {
        WriteFile("game.xml", kOlder);
        ASSERT_EQ(chmod("game.xml", each.before), 0);
        EXPECT_EQ(Save("game.xml"), " Progress Saved ! \n") << std::oct << each.before;
        EXPECT_EQ(ModeOf("game.xml") & 07777, each.after) << std::oct << each.before;
        fs::remove("game.xml");
    }
    // Through a link, the bits of the file at its end.
    WriteFile("target.xml", kOlder);
    ASSERT_EQ(chmod("target.xml", 0604), 0);
    fs::create_symlink("target.xml", "link.xml");
    EXPECT_EQ(Save("link.xml"), " Progress Saved ! \n");
    EXPECT_EQ(ModeOf("target.xml") & 07777, 0604);
    umask(previousMask);
    EXPECT_EQ(FolderListing("."), (std::set<std::string>{"link.xml", "target.xml"}));
}

TEST_F(AtomicFileTest, ANewFileGetsThePermissionsLeftByTheUmask) {
    for (mode_t mask : {mode_t{022}, mode_t{077}, mode_t{0}, mode_t{027}}) {
        mode_t previous = umask(mask);
        std::string said = Save("game.xml");
        umask(previous);
        ASSERT_EQ(said, " Progress Saved ! \n");
        EXPECT_EQ(ModeOf("game.xml") & 07777, 0666 & ~mask) << "umask " << std::oct << mask;
        fs::remove("game.xml");
    }
}

// Tested on the mode bits alone: the game may run as root, whom access() lets write anything.
TEST_F(AtomicFileTest, AFileWithoutAnyWritePermissionBitIsRefused) {
    for (mode_t mode : {0444, 0555, 0, 04555}) {
        WriteFile("game.xml", kOlder);
        ASSERT_EQ(chmod("game.xml", mode), 0);
        EXPECT_EQ(Save("game.xml"), " Sorry ! Could not save to game.xml\n") << std::oct << mode;
        EXPECT_EQ(ReadFile("game.xml"), kOlder);
        EXPECT_EQ(ModeOf("game.xml") & 07777, mode);
        fs::remove("game.xml");
    }
    WriteFile("target.xml", kOlder);
    ASSERT_EQ(chmod("target.xml", 0444), 0);
    fs::create_symlink("target.xml", "link.xml");
    EXPECT_EQ(Save("link.xml"), " Sorry ! Could not save to link.xml\n");
    EXPECT_EQ(ReadFile("target.xml"), kOlder);
    EXPECT_EQ(FolderListing("."), (std::set<std::string>{"link.xml", "target.xml"}));
}

TEST_F(AtomicFileTest, WhatIsNoRegularFileIsRefusedAndLeftAlone) {
    ASSERT_EQ(mkfifo("fifo.xml", 0666), 0);
    fs::create_directory("folder.xml");
    fs::create_symlink("fifo.xml", "link-to-fifo.xml");
    fs::create_symlink("/dev/null", "link-to-device.xml");
    fs::create_symlink("folder.xml", "link-to-folder.xml");
    const std::set<std::string> before = FolderListing(".");
    for (const char* name : {"fifo.xml", "folder.xml", "link-to-fifo.xml", "link-to-device.xml",
                             "link-to-folder.xml"}) {
        EXPECT_EQ(Save(name), std::string(" Sorry ! Could not save to ") + name + "\n");
    }
    EXPECT_TRUE(S_ISFIFO(ModeOf("fifo.xml")));
    EXPECT_TRUE(S_ISCHR(ModeOf("/dev/null")));
    EXPECT_TRUE(fs::is_empty("folder.xml"));
    EXPECT_EQ(FolderListing("."), before);
}

// ---- Past a file-size limit.

// Runs body in a child process and answers its exit status (-1 when it did not exit).
template <typename Body>
int InChild(Body body) {
    pid_t child = fork();
    if (child == 0) {
        _exit(body());
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

void LimitFileSize(rlim_t bytes) {
    struct rlimit limit {};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

// Root saving over a player's save leaves it the player's, so that the player can
// still load it; a process that may not give the owner away keeps what it may.
TEST_F(AtomicFileTest, AReplacedFileKeepsItsOwnerAndGroup) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root may give a file to another owner";
    }
    const uid_t player = 4242;
    const gid_t players = 4343;
    WriteFile("game.xml", kOlder);
    ASSERT_EQ(chmod("game.xml", 0600), 0);
    ASSERT_EQ(chown("game.xml", player, players), 0);
    // Through a link too: the owners of the file at its end, the link left alone.
    WriteFile("target.xml", kOlder);
    ASSERT_EQ(chown("target.xml", player, players), 0);
    fs::create_symlink("target.xml", "link.xml");

    EXPECT_EQ(Save("game.xml"), " Progress Saved ! \n");
    EXPECT_EQ(Save("link.xml"), " Progress Saved ! \n");
    for (const char* name : {"game.xml", "target.xml"}) {
        struct stat status {};
        ASSERT_EQ(stat(name, &status), 0);
        EXPECT_EQ(status.st_uid, player) << name;
        EXPECT_EQ(status.st_gid, players) << name;
        EXPECT_TRUE(IsASave(name)) << name;
    }
    EXPECT_EQ(ModeOf("game.xml") & 07777, 0600);
    struct stat link {};
    ASSERT_EQ(lstat("link.xml", &link), 0);
    EXPECT_EQ(link.st_uid, 0u);

    // A new file is the saver's own.
    EXPECT_EQ(Save("new.xml"), " Progress Saved ! \n");
    struct stat created {};
    ASSERT_EQ(stat("new.xml", &created), 0);
    EXPECT_EQ(created.st_uid, 0u);

    // Without the right to give files away (a player's own process saving over
    // a file another user owns in the player's folder), the save still succeeds,
    // as the player's.
    ASSERT_EQ(chown("game.xml", player + 1, players), 0);
    ASSERT_EQ(chmod("game.xml", 0666), 0);
    ASSERT_EQ(chmod(".", 0777), 0);
    int status = InChild([&] {
        if (setgid(players) != 0 || setuid(player) != 0) {
            return 2;
        }
        return Save("game.xml") == " Progress Saved ! \n" ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    struct stat after {};
    ASSERT_EQ(stat("game.xml", &after), 0);
    EXPECT_EQ(after.st_uid, player);
    EXPECT_EQ(after.st_gid, players);
}

TEST_F(AtomicFileTest, AWriteCutShortByTheFileSizeLimitKeepsTheEarlierSave) {
    ASSERT_EQ(Save("game.xml"), " Progress Saved ! \n");
    const std::string earlier = ReadFile("game.xml");
    Player::GetInstance().inventory.push_back(std::string(4096, 'x'));
    int status = InChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);  // as the game does at start-up
        LimitFileSize(earlier.size() + 16);
        return Save("game.xml") == " Sorry ! Could not save to game.xml\n" ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadFile("game.xml"), earlier);
    EXPECT_EQ(FolderListing("."), std::set<std::string>{"game.xml"});
}

// The game itself started under a file-size limit, with its input and output
// in pipes (which the limit does not touch): Save fails, says so, and the game goes on.
TEST(SaveUnderAFileSizeLimit, TheGameReportsItAndGoesOn) {
    TempFolder folder;
    const std::string save = (folder.path / "game.xml").string();
    int toGame[2];
    int fromGame[2];
    ASSERT_EQ(pipe(toGame), 0);
    ASSERT_EQ(pipe(fromGame), 0);
    pid_t game = fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        dup2(toGame[0], STDIN_FILENO);
        dup2(fromGame[1], STDOUT_FILENO);
        for (int end : {toGame[0], toGame[1], fromGame[0], fromGame[1]}) {
            close(end);
        }
        // The game reads its level from ../Resources, beside the folder its build made.
        const std::string gameFolder =
            std::filesystem::path(QUILL_GAME_BINARY).parent_path().string();
        if (chdir(gameFolder.c_str()) == 0) {
            LimitFileSize(64);
            execl(QUILL_GAME_BINARY, QUILL_GAME_BINARY, static_cast<char*>(nullptr));
        }
        _exit(127);
    }
    close(toGame[0]);
    close(fromGame[1]);
    const std::string input = "Save " + save + "\nHelp\nQuit\nY\n";
    ASSERT_EQ(write(toGame[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
    close(toGame[1]);
    std::string output;
    char buffer[4096];
    for (ssize_t got; (got = read(fromGame[0], buffer, sizeof buffer)) > 0;) {
        output.append(buffer, static_cast<std::size_t>(got));
    }
    close(fromGame[0]);
    int status = 0;
    ASSERT_EQ(waitpid(game, &status, 0), game);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Help's list comes after the refusal: the game went on.
    std::string refusal = " Sorry ! Could not save to " + save + "\n";
    std::size_t refused = output.find(refusal);
    EXPECT_NE(refused, std::string::npos) << output;
    EXPECT_NE(output.find("You could use the commands", refused + refusal.size()),
              std::string::npos)
        << output;
    EXPECT_TRUE(fs::is_empty(folder.path));
}

}  // namespace
