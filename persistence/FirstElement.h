#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

// The name of the first element of an XML text: after an optional UTF-8
// byte-order mark, then white space, comments and processing instructions
// (the XML declaration among them). Nothing when anything else comes first,
// or when the text ends before the element's name does.
std::optional<std::string> FirstElementName(std::string_view text);

// Whether the open file reads as a save: its first element, begun within its
// first 64 KiB, is Player. Save replaces no other file.
bool StartsAsASave(std::FILE* file);
