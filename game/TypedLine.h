#pragma once

#include <cstddef>
#include <istream>
#include <optional>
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

// The longest line the game takes from its input, in bytes. Anything past it
// on the same line is read and dropped, so that endless input without a line
// end (a device, a runaway program) cannot fill the memory.
inline constexpr std::size_t kLongestTypedLine = 1'048'576;

// The one step every console's input goes through, once the line end is off:
// a final carriage return (a line ended CR LF on another system) is dropped,
// then what remains is cut to kLongestTypedLine bytes.
std::string CleanTypedLine(std::string line);

// Reads one line of the stream up to its line feed, which is consumed, and
// returns it through CleanTypedLine; nothing at the end of the input. Memory
// stays bounded however long the line: past kLongestTypedLine + 1 bytes the
// rest is read and dropped.
std::optional<std::string> ReadTypedLine(std::istream& in);
