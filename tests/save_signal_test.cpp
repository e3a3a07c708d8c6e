// A signal that would end the game, arriving while a large Save is being
// written: the game writes the save to its end first, leaves no temporary file,
// and only then ends, as that signal ends it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "tests/support/GameSession.h"
#include "tests/support/OutputChecks.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

const std::string kTemporaryPrefix = ".quillandrine-save-";

// The temporary file of a Save under way in the folder, or nothing.
std::string TemporaryFileIn(const fs::path& folder) {
    for (const std::string& name : FolderListing(folder)) {
        if (name.rfind(kTemporaryPrefix, 0) == 0) {
            return name;
        }
    }
    return "";
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos;
         at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

// The game on the save fixture in the folder, its input a pipe left open so
// that only the signal ends it.
struct RunningGame {
    pid_t pid = -1;
    int input = -1;
};

RunningGame StartGame(const fs::path& folder) {
    int toGame[2];
    if (pipe(toGame) != 0) {
        return {};
    }
    pid_t pid = fork();
    if (pid == 0) {
        dup2(toGame[0], STDIN_FILENO);
        int nothing = open("/dev/null", O_WRONLY);
        dup2(nothing, STDOUT_FILENO);
        close(toGame[0]);
        close(toGame[1]);
        // SIGQUIT would leave a core file beside the save.
        struct rlimit noCore {};
        setrlimit(RLIMIT_CORE, &noCore);
        std::string level = FixturePath("save.xml");
        if (chdir(folder.c_str()) == 0) {
            execl(QUILL_GAME_BINARY, QUILL_GAME_BINARY, "--level", level.c_str(),
                  static_cast<char*>(nullptr));
        }
        _exit(127);
    }
    close(toGame[0]);
    return {pid, toGame[1]};
}

class SignalDuringSaveTest : public testing::TestWithParam<int> {};

TEST_P(SignalDuringSaveTest, TakesEffectOnceTheTemporaryFileIsGone) {
    const int signal = GetParam();
    TempFolder folder;
    // About 40 MB of save: writing it takes long enough to be caught at it.
    WriteFile(folder.path / "hoard.xml",
              "<Player><Inventory>" +
                  Repeat("<Pickable>Trophy of the long night watch</Pickable>", 800000) +
                  "</Inventory></Player>");
    RunningGame game = StartGame(folder.path);
    ASSERT_GT(game.pid, 0);
    const std::string input = "Load hoard.xml\nSave game.xml\n";
    ASSERT_EQ(write(game.input, input.data(), input.size()), static_cast<ssize_t>(input.size()));

    std::string temporary;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while ((temporary = TemporaryFileIn(folder.path)).empty() &&
           !fs::exists(folder.path / "game.xml") && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const bool caught = !temporary.empty();
    kill(game.pid, signal);
    int status = 0;
    ASSERT_EQ(waitpid(game.pid, &status, 0), game.pid);
    close(game.input);
    ASSERT_TRUE(caught) << "the Save was over before the signal could be sent";

    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), signal) << strsignal(WTERMSIG(status));
    // The signal came while the temporary file was being written: the save was
    // finished first, whole, and nothing else is left.
    EXPECT_EQ(FolderListing(folder.path), (std::set<std::string>{"game.xml", "hoard.xml"}));
    std::string saved = ReadFile(folder.path / "game.xml");
    EXPECT_TRUE(saved.starts_with("<Player>\n"));
    EXPECT_TRUE(saved.ends_with("    </Inventory>\n</Player>\n"));
    EXPECT_EQ(Count(saved, "<Pickable>Trophy of the long night watch</Pickable>"), 800000u);
}

INSTANTIATE_TEST_SUITE_P(EndingSignals, SignalDuringSaveTest,
                         testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT),
                         [](const testing::TestParamInfo<int>& test) {
                             return std::string(sigabbrev_np(test.param));
                         });

}  // namespace
