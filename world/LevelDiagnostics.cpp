#include "world/LevelDiagnostics.h"

#include <tinyxml2.h>

#include <cstring>

#include "world/Integer.h"

namespace {

bool IsControl(char c) {
    auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

// At most this many nodes are looked at to tell the element from others of
// its name on the same line: a station written on one line stays linear.
constexpr int kMostNodesBack = 64;

const tinyxml2::XMLNode* PreviousInDocument(const tinyxml2::XMLNode* node) {
    const tinyxml2::XMLNode* previous = node->PreviousSibling();
    if (previous == nullptr) {
        return node->Parent();
    }
    while (previous->LastChild() != nullptr) {
        previous = previous->LastChild();
    }
    return previous;
}

// How many elements of the same name start on the element's line before it;
// as many as were found when there are too many nodes to look at.
int SameTagBefore(const tinyxml2::XMLElement* element) {
    int count = 0;
    const tinyxml2::XMLNode* node = element;
    for (int looked = 0; looked < kMostNodesBack; ++looked) {
        node = PreviousInDocument(node);
        if (node == nullptr || node->GetLineNum() < element->GetLineNum()) {
            break;
        }
        const tinyxml2::XMLElement* other = node->ToElement();
        if (other != nullptr && std::strcmp(other->Name(), element->Name()) == 0) {
            ++count;
        }
    }
    return count;
}

}  // namespace

std::string Tag(const std::string& name) {
    return "<" + name + ">";
}

std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    quoted += HasControlCharacter(text) ? Escaped(text) : std::string(text);
    quoted += '"';
    return quoted;
}

std::string Escaped(std::string_view text) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string escaped;
    for (char c : text) {
        if (!IsControl(c)) {
            escaped += c;
        } else if (c == '\r' || c == '\n' || c == '\t') {
            escaped += c == '\r' ? "\\r" : c == '\n' ? "\\n" : "\\t";
        } else {
            auto byte = static_cast<unsigned char>(c);
            escaped += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
        }
    }
    return escaped;
}

bool HasControlCharacter(std::string_view text) {
    for (char c : text) {
        if (IsControl(c)) {
            return true;
        }
    }
    return false;
}

bool HasTextAfterDigits(std::string_view number) {
    std::size_t at = 0;
    while (at < number.size() && IsSpace(number[at])) {
        ++at;
    }
    if (at < number.size() && (number[at] == '+' || number[at] == '-')) {
        ++at;
    }
    while (at < number.size() && number[at] >= '0' && number[at] <= '9') {
        ++at;
    }
    while (at < number.size() && IsSpace(number[at])) {
        ++at;
    }
    return at < number.size();
}

LevelProblem ProblemAt(const tinyxml2::XMLElement* element, std::string message) {
    LevelProblem problem{element->GetLineNum(), std::move(message)};
    problem.tag = element->Name();
    problem.tagIndex = SameTagBefore(element);
    return problem;
}
