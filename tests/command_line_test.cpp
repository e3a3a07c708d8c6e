// The game's command line: which options it takes, what it prints for
// --help, --version and wrong usage, and the transcript a game leaves behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/CommandLine.h"
#include "game/TranscriptConsole.h"
#include "tests/support/GameSession.h"
#include "tests/support/TempFolder.h"

namespace {

using Action = CommandLine::Action;
using Arguments = std::vector<std::string>;

constexpr const char* kDefault = "../Resources/gameLevel.xml";

TEST(CommandLine, ReadsEachFormOfTheOptions) {
    struct Case {
        Arguments arguments;
        Action action;
        std::string level;
        std::optional<std::string> transcript;
    };
    const Case cases[] = {
        {{}, Action::Play, kDefault, std::nullopt},
        {{"--level", "my.xml"}, Action::Play, "my.xml", std::nullopt},
        {{"--level=my.xml"}, Action::Play, "my.xml", std::nullopt},
        {{"--level=a=b.xml"}, Action::Play, "a=b.xml", std::nullopt},
        {{"--level", "--help"}, Action::Play, "--help", std::nullopt},
        {{"--level", "a.xml", "--level", "b.xml"}, Action::Play, "b.xml", std::nullopt},
        {{"--transcript", "t.txt"}, Action::Play, kDefault, "t.txt"},
        {{"--transcript=t.txt", "--level", "/s/l.xml"}, Action::Play, "/s/l.xml", "t.txt"},
        {{"--level="}, Action::Play, "", std::nullopt},
        {{"--help"}, Action::ShowHelp, kDefault, std::nullopt},
        {{"--level", "x.xml", "--help"}, Action::ShowHelp, "x.xml", std::nullopt},
        {{"--version"}, Action::ShowVersion, kDefault, std::nullopt},
    };
    for (const Case& each : cases) {
        CommandLine line = ParseCommandLine(each.arguments, kDefault);
        std::string shown = ::testing::PrintToString(each.arguments);
        EXPECT_EQ(line.action, each.action) << shown;
        EXPECT_EQ(line.levelPath, each.level) << shown;
        EXPECT_EQ(line.transcriptPath, each.transcript) << shown;
    }
}

TEST(CommandLine, RefusesWhatItDoesNotKnow) {
    const Arguments cases[] = {
        {"my.xml"},
        {"--level"},
        {"--transcript"},
        {"--bogus"},
        {"-h"},
        {"-"},
        {"--"},
        {"--help", "extra"},
        {"--version=1"},
        {"--help=yes"},
        {"--levels=a.xml"},
        {"--lev", "a.xml"},
        {"--level", "a", "b"},
        {"--transcript", "t", "--level"},
    };
    for (const Arguments& arguments : cases) {
        EXPECT_EQ(ParseCommandLine(arguments, kDefault).action, Action::WrongUsage)
            << ::testing::PrintToString(arguments);
    }
}

TEST(CommandLine, UsageHelpAndVersionTexts) {
    const std::string usage =
        "usage: quillandrine [--level FILE] [--transcript FILE]\n"
        "       quillandrine --help | --version\n";
    std::ostringstream printed;
    PrintUsage(printed);
    EXPECT_EQ(printed.str(), usage);

    std::ostringstream help;
    PrintHelp(help, "/usr/share/games/quillandrine/gameLevel.xml");
    EXPECT_EQ(help.str(),
              usage +
                  "\n"
                  "Plays Quillandrine, a text adventure aboard the space station SASS NewDawn.\n"
                  "Type Help in the game for its commands.\n"
                  "\n"
                  "  --level FILE       play the station in FILE instead of\n"
                  "                     /usr/share/games/quillandrine/gameLevel.xml\n"
                  "  --transcript FILE  also append everything shown and every line typed to "
                  "FILE\n"
                  "  --help             print this help and leave\n"
                  "  --version          print the name and version and leave\n");

    std::ostringstream version;
    PrintVersion(version, "2.3.4");
    EXPECT_EQ(version.str(), "quillandrine 2.3.4\n");
}

std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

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
    EXPECT_EQ(ReadWhole(folder.path / "t.txt"), expected);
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
    std::string text = ReadWhole(path);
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
    EXPECT_EQ(ReadWhole(folder.path / "t.txt"),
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
