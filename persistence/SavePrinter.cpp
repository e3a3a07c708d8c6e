#include "persistence/SavePrinter.h"

#include <algorithm>
#include <string>

#include "world/Integer.h"

namespace {

bool IsBlank(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), IsSpace);
}

std::string CharacterReference(char c) {
    return "&#" + std::to_string(static_cast<unsigned char>(c)) + ";";
}

// tinyxml2's escaping of a text, plus the carriage return.
std::string Escaped(char c) {
    switch (c) {
        case '&':
            return "&amp;";
        case '<':
            return "&lt;";
        case '>':
            return "&gt;";
        case '\r':
            return CharacterReference(c);
        default:
            return std::string(1, c);
    }
}

bool NeedsCharacterReferences(const std::string& text) {
    return IsBlank(text) || text.find('\r') != std::string::npos;
}

std::string WithCharacterReferences(const std::string& text) {
    const bool blank = IsBlank(text);
    std::string written;
    for (char c : text) {
        written += blank ? CharacterReference(c) : Escaped(c);
    }
    return written;
}

}  // namespace

bool SavePrinter::Visit(const tinyxml2::XMLText& text) {
    if (text.CData() || !NeedsCharacterReferences(text.Value())) {
        return XMLPrinter::Visit(text);
    }
    // An empty text closes the opening tag as any text does; the references
    // go out as they stand, since the printer would escape their '&'.
    PushText("");
    std::string written = WithCharacterReferences(text.Value());
    Write(written.data(), written.size());
    return true;
}
