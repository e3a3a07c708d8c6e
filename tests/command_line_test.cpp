// The game's command line: which options it takes, and what it prints for
// --help, --version and wrong usage.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/CommandLine.h"
#include "game/Stations.h"

namespace {

using Action = CommandLine::Action;
using Arguments = std::vector<std::string>;

// Passed in as the default level. A row that expects it either names no level at all or ends on
// --station newdawn, whose file has this same path.
constexpr const char* kDefault = "../Resources/gameLevel.xml";
// Must stay in the same folder as kDefault, because the path of a station is built from the folder
// of the default level.
constexpr const char* kHalcyon = "../Resources/halcyonForge.xml";

// --level and --station both set levelPath, so the later one wins: "--station halcyon --level
// my.xml" gives my.xml, and the reverse order gives kHalcyon.
TEST(CommandLine, ReadsEachFormOfTheOptions) {
    struct Case {
        Arguments arguments;
        Action action;
        // Checked for ShowHelp and ShowVersion too: "--level x.xml --help" still has to leave
        // x.xml here.
        std::string level;
        // Holds nullopt when --transcript is not given, which is distinct from an empty path.
        std::optional<std::string> transcript;
    };
    // A value starts after the first equals sign, so "--level=a=b.xml" gives a=b.xml. The word
    // after a bare --level is its value whatever it looks like, even "--help". An empty value in
    // "--level=" is accepted as an empty path.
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
        {{"--station", "halcyon"}, Action::Play, kHalcyon, std::nullopt},
        {{"--station=halcyon", "--transcript", "t.txt"}, Action::Play, kHalcyon, "t.txt"},
        {{"--station", "newdawn"}, Action::Play, kDefault, std::nullopt},
        {{"--station", "halcyon", "--level", "my.xml"}, Action::Play, "my.xml", std::nullopt},
        {{"--level", "my.xml", "--station=halcyon"}, Action::Play, kHalcyon, std::nullopt},
        {{"--station", "halcyon", "--station", "newdawn"}, Action::Play, kDefault, std::nullopt},
    };
    for (const Case& each : cases) {
        CommandLine line = ParseCommandLine(each.arguments, kDefault);
        // The EXPECT checks go on after a failure, so the arguments are printed to tell which row
        // failed.
        std::string shown = ::testing::PrintToString(each.arguments);
        EXPECT_EQ(line.action, each.action) << shown;
        EXPECT_EQ(line.levelPath, each.level) << shown;
        EXPECT_EQ(line.transcriptPath, each.transcript) << shown;
    }
}

TEST(CommandLine, RefusesWhatItDoesNotKnow) {
    // --help is accepted after other options but not before an extra word, and neither it nor
    // --version takes a value. Options can't be shortened, station names are matched by case, and
    // one unknown station refuses the whole line even after a valid one.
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
        {"--station"},
        {"--station="},
        {"--station", "bogus"},
        {"--station", "Halcyon"},
        {"--station", "halcyonForge.xml"},
        {"--station", "halcyon", "--station", "nowhere"},
        {"--stations=halcyon"},
    };
    for (const Arguments& arguments : cases) {
        // Only the action is compared; the paths left behind by a refused line are not part of
        // what is tested.
        EXPECT_EQ(ParseCommandLine(arguments, kDefault).action, Action::WrongUsage)
            << ::testing::PrintToString(arguments);
    }
}

// A station is found beside the default level, wherever that is: the build's
// ../Resources/, the installed data folder, or the web edition's working folder.
TEST(CommandLine, FindsAStationBesideTheDefaultLevel) {
    struct Case {
        std::string defaultLevel;
        std::string halcyon;
    };
    // Only the folder of the default level counts: other.xml is replaced by halcyonForge.xml, and
    // a default without a folder gives a bare file name with no "./" before it.
    const Case cases[] = {
        {"../Resources/gameLevel.xml", kHalcyon},
        {"/usr/share/games/quillandrine/gameLevel.xml",
         "/usr/share/games/quillandrine/halcyonForge.xml"},
        {"gameLevel.xml", "halcyonForge.xml"},
        {"/stations/other.xml", "/stations/halcyonForge.xml"},
    };
    for (const Case& each : cases) {
        CommandLine line = ParseCommandLine({"--station", "halcyon"}, each.defaultLevel);
        EXPECT_EQ(line.action, Action::Play) << each.defaultLevel;
        EXPECT_EQ(line.levelPath, each.halcyon) << each.defaultLevel;
    }
    // Must be an ASSERT, since the next statement dereferences the pointer.
    ASSERT_NE(FindShippedStation("newdawn"), nullptr);
    EXPECT_EQ(ShippedStationPath(*FindShippedStation("newdawn"),
                                 "/usr/share/games/quillandrine/gameLevel.xml"),
              "/usr/share/games/quillandrine/gameLevel.xml");
}

TEST(CommandLine, UsageHelpAndVersionTexts) {
    // Shared by both checks below, so the help has to open with exactly the text that wrong usage
    // prints.
    const std::string usage =
        "usage: quillandrine [--station newdawn|halcyon] [--level FILE] [--transcript FILE]\n"
        "       quillandrine --help | --version\n";
    std::ostringstream printed;
    PrintUsage(printed);
    EXPECT_EQ(printed.str(), usage);

    std::ostringstream help;
    // A path other than kDefault shows that the help names the default level it is given.
    PrintHelp(help, "/usr/share/games/quillandrine/gameLevel.xml");
    EXPECT_EQ(help.str(),
              usage +
                  "\n"
                  "Plays Quillandrine, a text adventure aboard a space station overrun by "
                  "robots.\n"
                  "Type Help in the game for its commands.\n"
                  "\n"
                  "  --station NAME     play a station that comes with the game:\n"
                  "                       newdawn  the SASS NewDawn (played by default)\n"
                  "                       halcyon  the Halcyon Forge\n"
                  "  --level FILE       play the station in FILE instead of\n"
                  "                     /usr/share/games/quillandrine/gameLevel.xml\n"
                  "  --transcript FILE  also append everything shown and every line typed to "
                  "FILE\n"
                  "  --help             print this help and leave\n"
                  "  --version          print the name and version and leave\n");

    std::ostringstream version;
    // The version is an argument, so this check holds whatever version the build has.
    PrintVersion(version, "2.3.4");
    EXPECT_EQ(version.str(), "quillandrine 2.3.4\n");
}

}  // namespace
