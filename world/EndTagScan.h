#pragma once

#include <optional>
#include <string>
#include <string_view>

// An end tag that closes an element of another name.
struct MismatchedEndTag {
    std::string endName;
    int endLine = 0;
    int endColumn = 0;  // of its '<', in bytes from 1
    std::string openName;
    int openLine = 0;
};

// The first end tag of the XML text that does not close the element open
// before it, found by a plain scan of the tags (comments, CDATA sections,
// declarations and quoted attribute values skipped); nothing when there is
// none. The XML reader names only the open element and its line.
std::optional<MismatchedEndTag> FindMismatchedEndTag(std::string_view text);
