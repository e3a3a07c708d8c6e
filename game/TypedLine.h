#pragma once

#include <string>

// A line typed at a prompt, cut into its command word and what follows it.
struct TypedLine {
    // The first word: white space before it is skipped, and it ends at the
    // next white-space character or at the end of the line.
    std::string verb;
    // The rest of the line less the one character that ended the verb;
    // inner and trailing blanks are kept.
    std::string argument;
    // Something follows the verb, so the verb is complete.
    bool verbEnded = false;
    // A verb alone, or followed by exactly one blank, has no argument.
    bool hasArgument = false;
};

TypedLine SplitTypedLine(const std::string& line);
