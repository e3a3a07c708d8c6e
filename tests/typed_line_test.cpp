// How a typed line is cut into its command word and its argument, the one
// cut that the parser and Tab completion share.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
