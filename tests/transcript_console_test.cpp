// The transcript a game leaves behind with --transcript: everything shown,
// with the lines typed after their prompts.
#include <gtest/gtest.h>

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

}  // namespace
