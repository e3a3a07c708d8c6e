// How a typed line is cut into its command word and its argument, the one
// cut that the parser and Tab completion share; and the one step every line
// read from the input goes through first: a final carriage return off, then
// the line cut to its longest.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/TypedLine.h"

namespace {

struct SplitCase {
    std::string line;
    std::string verb;
    std::string argument;
    bool verbEnded;
    bool hasArgument;
};

const SplitCase kSplitCases[] = {
    {"Take HackDex", "Take", "HackDex", true, true},
    {"Take Pulse Rifle", "Take", "Pulse Rifle", true, true},
    {"   Take HackDex", "Take", "HackDex", true, true},
    {" \t Go North", "Go", "North", true, true},
    // Only the one character after the word goes.
    {"Take  HackDex", "Take", " HackDex", true, true},
    {"Take HackDex ", "Take", "HackDex ", true, true},
    {"Go\tNorth", "Go", "North", true, true},
    // A verb alone, or followed by one blank only, has no argument.
    {"Take", "Take", "", false, false},
    {"Take ", "Take", "", true, false},
    {"  Take", "Take", "", false, false},
    // Any other lone character after the word leaves an empty argument.
    {"Take\t", "Take", "", true, true},
    {"Take  ", "Take", " ", true, true},
    {"", "", "", false, false},
    {"   ", "", "", false, false},
    {"examine Room", "examine", "Room", true, true},
};

TEST(SplitTypedLine, CutsTheWordAndTheRestOfTheLine) {
    for (const SplitCase& one : kSplitCases) {
        SCOPED_TRACE("line \"" + one.line + "\"");
        TypedLine split = SplitTypedLine(one.line);
        EXPECT_EQ(split.verb, one.verb);
        EXPECT_EQ(split.argument, one.argument);
        EXPECT_EQ(split.verbEnded, one.verbEnded);
        EXPECT_EQ(split.hasArgument, one.hasArgument);
    }
}

struct CleanCase {
    std::string line;
    std::string kept;
};

const std::size_t kLongest = kLongestTypedLine;

const CleanCase kCleanCases[] = {
    {"Go North\r", "Go North"},
    {"Go North", "Go North"},
    {"\r", ""},
    {"", ""},
    // Only one, and only at the end.
    {"Y\r\r", "Y\r"},
    {"Take \rHackDex", "Take \rHackDex"},
    {"\rY", "\rY"},
    // The carriage return goes first, then the cut.
    {std::string(kLongest, 'a') + "\r", std::string(kLongest, 'a')},
    {std::string(kLongest, 'a'), std::string(kLongest, 'a')},
    {std::string(kLongest, 'a') + "b", std::string(kLongest, 'a')},
    {std::string(kLongest - 1, 'a') + "b\r", std::string(kLongest - 1, 'a') + "b"},
    {std::string(kLongest, 'a') + "bc\r", std::string(kLongest, 'a')},
    {std::string(kLongest, 'a') + "\r\r", std::string(kLongest, 'a')},
};

TEST(CleanTypedLine, DropsAFinalCarriageReturnThenCutsTheLine) {
    ASSERT_EQ(kLongestTypedLine, 1'048'576u);
    for (const CleanCase& one : kCleanCases) {
        SCOPED_TRACE("line of " + std::to_string(one.line.size()) + " bytes ending \"" +
                     one.line.substr(one.line.size() > 4 ? one.line.size() - 4 : 0) + "\"");
        EXPECT_TRUE(CleanTypedLine(one.line) == one.kept);
    }
}

// Reading a stream gives what cleaning each whole line gives, line ends
// consumed, the last line with or without its line feed.
TEST(ReadTypedLine, ReadsEachLineCleanedAndDropsWhatIsPastTheLongest) {
    std::vector<std::string> lines;
    std::string input;
    for (const CleanCase& one : kCleanCases) {
        lines.push_back(one.kept);
        input += one.line + "\n";
    }
    // A line of three times the longest: its tail is read and dropped, and
    // the next line is read whole.
    std::string huge = std::string(kLongest, 'x') + std::string(2 * kLongest, 'y') + "\r";
    input += huge + "\nQuit\r\n" + "last line\r";
    lines.push_back(std::string(kLongest, 'x'));
    lines.push_back("Quit");
    lines.push_back("last line");
    std::istringstream in(input);
    for (const std::string& expected : lines) {
        std::optional<std::string> line = ReadTypedLine(in);
        ASSERT_TRUE(line.has_value());
        EXPECT_TRUE(*line == expected)
            << "read " << line->size() << " bytes, expected " << expected.size();
    }
    EXPECT_EQ(ReadTypedLine(in), std::nullopt);
    EXPECT_EQ(ReadTypedLine(in), std::nullopt);

    std::istringstream empty("");
    EXPECT_EQ(ReadTypedLine(empty), std::nullopt);
    std::istringstream blankLines("\n\r\n");
    EXPECT_EQ(ReadTypedLine(blankLines), "");
    EXPECT_EQ(ReadTypedLine(blankLines), "");
    EXPECT_EQ(ReadTypedLine(blankLines), std::nullopt);
}

}  // namespace
