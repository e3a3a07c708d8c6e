#pragma once

#include <cctype>
#include <cstddef>
#include <string_view>

// Bytes of a text as the level's readers and the level tool look at them.

// The length of the UTF-8 sequence that starts the text, 0 when it is none
// (a stray or missing continuation byte, an overlong form, a surrogate, or a
// code point past U+10FFFF).
inline std::size_t Utf8Length(std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    unsigned char first = byte(0);
    if (first < 0x80) {
        return 1;
    }
    std::size_t length = first >= 0xC2 && first <= 0xDF   ? 2
                         : first >= 0xE0 && first <= 0xEF ? 3
                         : first >= 0xF0 && first <= 0xF4 ? 4
                                                          : 0;
    if (length == 0 || text.size() < length) {
        return 0;
    }
    for (std::size_t at = 1; at < length; ++at) {
        if ((byte(at) & 0xC0) != 0x80) {
            return 0;
        }
    }
    unsigned char second = byte(1);
    if ((first == 0xE0 && second < 0xA0) || (first == 0xED && second > 0x9F) ||
        (first == 0xF0 && second < 0x90) || (first == 0xF4 && second > 0x8F)) {
        return 0;
    }
    return length;
}

// Whether the byte may stand in an XML name after its first character, as
// the scanners of tags take it: every byte of a character beyond ASCII does.
inline bool IsNameCharacter(unsigned char c) {
    return std::isalnum(c) || c == '_' || c == ':' || c == '.' || c == '-' || c >= 0x80;
}
