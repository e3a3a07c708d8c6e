#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The names joined as a message says them: "North, South or East" with
// "or", "7, 24 and 30" with "and".
template <typename Names>
std::string JoinedList(const Names& names, std::string_view lastJoin) {
    std::string list;
    std::size_t at = 0;
    for (const auto& name : names) {
        if (at > 0 && at + 1 == std::size(names)) {
            list.append(" ").append(lastJoin).append(" ");
        } else if (at > 0) {
            list += ", ";
        }
        list += name;
        ++at;
    }
    return list;
}
