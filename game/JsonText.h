#pragma once

#include <string>
#include <string_view>
#include <vector>

// Texts handed to the web page as JSON: the page reads them with JSON.parse
// and shows them as text, never as markup.
inline std::string JsonString(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string quoted = "\"";
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20) {
            quoted += "\\u00";
            quoted += kHex[byte >> 4];
            quoted += kHex[byte & 0xF];
        } else {
            quoted += c;
        }
    }
    return quoted + '"';
}

inline std::string JsonStrings(const std::vector<std::string>& texts) {
    std::string list = "[";
    for (const std::string& text : texts) {
        if (list.size() > 1) {
            list += ',';
        }
        list += JsonString(text);
    }
    return list + "]";
}
