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
    split.hasArgument = split.verbEnded && rest != " ";
    if (split.verbEnded) {
        split.argument = rest.substr(1);
    }
    return split;
}
