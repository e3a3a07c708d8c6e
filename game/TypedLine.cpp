/*
 * Turns raw input into lines of bounded length and splits a line into verb and argument.
 * ReadTypedLine gathers bytes and hands them to CleanTypedLine; SplitTypedLine works on a finished
 * line and reads no stream.
 */
#include "game/TypedLine.h"

#include "world/Integer.h"

TypedLine SplitTypedLine(const std::string& line) {
    std::size_t position = 0;
    while (position < line.size() && IsSpace(line[position])) {
        ++position;
    }
    std::size_t verbStart = position;
    while (position < line.size() && !IsSpace(line[position])) {
        ++position;
    }
    TypedLine split;
    split.verb = line.substr(verbStart, position - verbStart);
    std::string rest = line.substr(position);
    split.verbEnded = !rest.empty();
    // A single space after the verb ends it without starting an argument; with two, the argument
    // is the second one.
    split.hasArgument = split.verbEnded && rest != " ";
    if (split.verbEnded) {
        split.argument = rest.substr(1);
    }
    return split;
}

std::string CleanTypedLine(std::string line) {
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    if (line.size() > kLongestTypedLine) {
        line.resize(kLongestTypedLine);
    }
    return line;
}

std::optional<std::string> ReadTypedLine(std::istream& in) {
    // Passing true keeps leading blanks and empty lines, which the sentry would otherwise skip.
    std::istream::sentry ready(in, true);
    if (!ready) {
        return std::nullopt;
    }
    std::streambuf* input = in.rdbuf();
    std::string line;
    bool readAny = false;
    // One byte beyond the limit is kept: when it is the line's final carriage
    // return it goes, and otherwise the cut removes it, so the result is the
    // same as cleaning the whole line.
    for (;;) {
        std::streambuf::int_type next = input->sbumpc();
        if (std::streambuf::traits_type::eq_int_type(next, std::streambuf::traits_type::eof())) {
            // End of input after some bytes still delivers that last line; failbit is added only
            // when nothing was read.
            in.setstate(readAny ? std::ios::eofbit : std::ios::eofbit | std::ios::failbit);
            if (!readAny) {
                return std::nullopt;
            }
            break;
        }
        readAny = true;
        char byte = std::streambuf::traits_type::to_char_type(next);
        if (byte == '\n') {
            break;
        }
        // Bytes past the limit are still consumed, so the rest of a long line is not taken for the
        // next one.
        if (line.size() <= kLongestTypedLine) {
            line.push_back(byte);
        }
    }
    return CleanTypedLine(std::move(line));
}
