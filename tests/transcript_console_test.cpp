// The transcript a game leaves behind with --transcript: everything shown,
// with the lines typed after their prompts.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/TranscriptConsole.h"
#include "tests/support/GameSession.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestFiles.h"

namespace {

// Plays the lines on the fixture through a transcript console over a console
// that, like a pipe, does not echo what is typed. Returns the exit status.
int PlayWithTranscript(const std::string& fixture, const std::vector<std::string>& lines,
                       const std::filesystem::path& transcriptPath, std::string* shown = nullptr) {
    GameSession session(lines);
    session.console.echoInput = false;
    TranscriptConsole transcript(session.console, transcriptPath.string());
    EXPECT_TRUE(transcript.Open());
    InstallConsole(&transcript);
    int status = session.Start(FixturePath(fixture), true) ? session.Run() : 1;
    if (shown != nullptr) {
        *shown = session.console.Output();
    }
    return status;
}

TEST(TranscriptConsole, KeepsWhatWasShownWithTheLinesTypedAfterTheirPrompts) {
    const std::vector<std::string> lines = {"Go North", "Examine Room", "Quit", "Y"};
    // The same game with each typed line shown after its prompt, as at a terminal.
    GameSession echoed(lines);
    ASSERT_TRUE(echoed.Start(FixturePath("exploration.xml"), true));
    echoed.Run();
    std::string expected = echoed.console.Output();
    expected.erase(expected.rfind("{exit 0}\n"));

    TempFolder folder;
    std::string shown;
    EXPECT_EQ(PlayWithTranscript("exploration.xml", lines, folder.path / "t.txt", &shown), 0);
    EXPECT_EQ(ReadFile(folder.path / "t.txt"), expected);
    // The screen itself stays as it was: no typed line is added to it.
    EXPECT_EQ(shown.find("> Go North"), std::string::npos);
    EXPECT_NE(expected.find("\n > Go North\n"), std::string::npos);
    EXPECT_TRUE(expected.starts_with("Initializing Game...\nLoading Game Level...\n"));
    EXPECT_TRUE(expected.ends_with("[Y/N]\nY\n"));
}

TEST(TranscriptConsole, AppendsAndEndsTheLastLineAtTheEndOfInput) {
    TempFolder folder;
    std::filesystem::path path = folder.path / "t.txt";
    std::ofstream(path) << "an earlier game\n";
    EXPECT_EQ(PlayWithTranscript("exploration.xml", {"Examine Room"}, path), 0);
    EXPECT_EQ(PlayWithTranscript("exploration.xml", {}, path), 0);
    std::string text = ReadFile(path);
    EXPECT_TRUE(text.starts_with("an earlier game\nInitializing Game...\n"));
    EXPECT_NE(text.find("\n > Examine Room\n"), std::string::npos);
    EXPECT_NE(text.find("\n > \nInitializing Game...\n"), std::string::npos);
    EXPECT_TRUE(text.ends_with("Weapon : Pulse Rifle\n\n > \n"));
}

TEST(TranscriptConsole, KeepsTheRefusalOfALevel) {
    TempFolder folder;
    std::filesystem::path level = folder.path / "broken.xml";
    std::ofstream(level) << "<level>\n<rooms>\n</level>\n";
    GameSession session;
    TranscriptConsole transcript(session.console, (folder.path / "t.txt").string());
    InstallConsole(&transcript);
    EXPECT_FALSE(session.Start(level.string()));
    EXPECT_EQ(ReadFile(folder.path / "t.txt"),
              "Initializing Game...\nLoading Game Level...\n" + level.string() +
                  ":3: error: </level> does not close <rooms> opened at line 2\n</level>\n^\n");
}

TEST(TranscriptConsole, TellsWhenTheFileCannotBeWritten) {
    TempFolder folder;
    GameSession session;
    TranscriptConsole intoAFolder(session.console, folder.path.string());
    EXPECT_FALSE(intoAFolder.Open());
    TranscriptConsole nowhere(session.console, (folder.path / "missing" / "t.txt").string());
    EXPECT_FALSE(nowhere.Open());
}

TEST(TranscriptConsole, AFifoThatNoOneReadsIsRefusedWithoutWaiting) {
    TempFolder folder;
    std::filesystem::path fifo = folder.path / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    GameSession session;
    TranscriptConsole transcript(session.console, fifo.string());
    EXPECT_EQ(transcript.HowOpened(), TranscriptConsole::Opening::NoReader);
    EXPECT_FALSE(transcript.Open());
    TranscriptConsole intoAFolder(session.console, folder.path.string());
    EXPECT_EQ(intoAFolder.HowOpened(), TranscriptConsole::Opening::Failed);
}

int CountOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// A write that fails is told once, with its reason, and the game plays on to
// the end: a full disk (/dev/full), and a reader that went away (a pipe whose
// reading end is closed, which would raise SIGPIPE and end this process).
TEST(TranscriptConsole, AFailedWriteIsToldOnceAndTheGamePlaysOn) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    std::string pipePath = "/proc/self/fd/" + std::to_string(pipeEnds[1]);
    struct Case {
        std::string path;
        std::string reason;
    };
    for (const Case& one :
         {Case{"/dev/full", "No space left on device"}, Case{pipePath, "Broken pipe"}}) {
        SCOPED_TRACE(one.path);
        GameSession session({"Help me", "Help me", "Quit", "Y"});
        session.console.echoInput = false;
        TranscriptConsole transcript(session.console, one.path);
        ASSERT_TRUE(transcript.Open());
        if (one.path == pipePath) {
            close(pipeEnds[0]);
            close(pipeEnds[1]);
        }
        InstallConsole(&transcript);
        ASSERT_TRUE(session.Start(FixturePath("exploration.xml"), true));
        EXPECT_EQ(session.Run(), 0);
        std::string shown = session.console.Output();
        EXPECT_EQ(CountOf(shown, "quillandrine: the transcript " + one.path +
                                     " stopped: " + one.reason + "; the game goes on without it\n"),
                  1)
            << shown;
        EXPECT_EQ(CountOf(shown, "You could use the commands"), 2);
        EXPECT_TRUE(shown.ends_with("[Y/N]\n{exit 0}\n"));
    }
}

}  // namespace
