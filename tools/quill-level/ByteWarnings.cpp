/*
 * Two passes over the raw bytes gather faults by byte offset into one shared list: one walks the
 * whole text for encoding, then an XML scan calls back with texts and attribute values, where bare
 * characters are looked for. The second pass starts again at the top, so the list is out of order
 * until AtTheirLines sorts it. That last stage turns offsets into lines and columns and drops
 * repeats.
 */
#include "tools/quill-level/ByteWarnings.h"

#include <algorithm>
#include <cctype>

#include "world/TextBytes.h"
#include "world/XmlScanner.h"

namespace {

// The values index the saidOn array in AtTheirLines, so a new kind needs a larger array there.
enum class Fault { Ampersand, LessThan, Encoding };

// A fault at its byte, before lines are counted.
struct FaultAt {
    std::size_t offset;
    Fault fault;
    std::string message;
};

// Whether the text after an "&" is a reference that every XML reader takes:
// one of the five named ones or a character reference.
bool StartsAReference(std::string_view rest) {
    // The semicolon belongs to each name, so neither "&amp" without it nor "&nbsp;" passes.
    for (std::string_view name : {"amp;", "lt;", "gt;", "quot;", "apos;"}) {
        if (rest.starts_with(name)) {
            return true;
        }
    }
    if (!rest.starts_with('#')) {
        return false;
    }
    rest.remove_prefix(1);
    bool hex = rest.starts_with('x');
    if (hex) {
        rest.remove_prefix(1);
    }
    std::size_t digits = 0;
    while (digits < rest.size() &&
           (hex ? std::isxdigit(static_cast<unsigned char>(rest[digits])) != 0
                : rest[digits] >= '0' && rest[digits] <= '9')) {
        ++digits;
    }
    // The size test comes before the read because the digits may run to the end of the text.
    // "#38;" counts two digits and finds the ";", while "#;" counts none and fails.
    return digits > 0 && digits < rest.size() && rest[digits] == ';';
}

std::string NotUtf8(unsigned char byte) {
    static const char* const kHex = "0123456789ABCDEF";
    // The high half of the byte picks the first digit and the low half the second: 0xE9 gives
    // "E9".
    return std::string("the byte \\x") + kHex[byte >> 4] + kHex[byte & 0xF] +
           " is not UTF-8: the game shows it as it is, but other XML tools refuse the file; save "
           "it as UTF-8";
}

// Every byte that starts no UTF-8 character, whatever construct holds it.
void FindEncodingFaults(std::string_view text, std::vector<FaultAt>& faults) {
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = Utf8Length(text.substr(at));
        if (length == 0) {
            faults.push_back({at, Fault::Encoding, NotUtf8(static_cast<unsigned char>(text[at]))});
        }
        // A length of 0 still moves on by one byte, or the loop would stay on the bad byte
        // forever.
        at += std::max<std::size_t>(length, 1);
    }
}

// The bare "&" and "<" of the texts and the attribute values.
class CharacterFaults : public XmlEvents {
public:
    CharacterFaults(std::string_view textGiven, std::vector<FaultAt>& faultsGiven)
        : text(textGiven), faults(faultsGiven) {}

    bool Text(std::uint64_t begin, std::uint64_t end) {
        Check(begin, end, false);
        return true;
    }
    bool ValueOpens(std::uint64_t quote) {
        valueStart = quote + 1;
        return true;
    }
    bool ValueCloses(std::uint64_t end) {
        Check(valueStart, end, true);
        return true;
    }

private:
    std::string_view text;
    std::vector<FaultAt>& faults;
    std::size_t valueStart = 0;

    void Check(std::size_t begin, std::size_t end, bool inAttribute) {
        for (std::size_t at = begin; at < end; ++at) {
            // An "&" as the very last byte is fine here: substr at the text's size gives an empty
            // view, which starts no reference.
            if (text[at] == '&' && !StartsAReference(text.substr(at + 1))) {
                faults.push_back({at, Fault::Ampersand,
                                  "a bare \"&\": the game shows it as it is, but other XML tools "
                                  "refuse the file; write \"&amp;\""});
            } else if (text[at] == '<' && inAttribute) {
                faults.push_back({at, Fault::LessThan,
                                  "a bare \"<\" in an attribute: the game reads it as it is, but "
                                  "other XML tools refuse the file; write \"&lt;\""});
            }
        }
    }
};

// The faults as problems at their lines and columns, each kind once a line.
std::vector<LevelProblem> AtTheirLines(std::string_view text, std::vector<FaultAt> faults) {
    // The line count below only moves forward, so the offsets must rise.
    std::ranges::stable_sort(faults, {}, &FaultAt::offset);
    std::vector<LevelProblem> problems;
    // Lines start at 1, so 0 means the kind has not been said yet.
    int saidOn[3] = {0, 0, 0};
    int line = 1;
    std::size_t lineStart = 0;
    std::size_t counted = 0;
    for (FaultAt& fault : faults) {
        for (; counted < fault.offset; ++counted) {
            if (text[counted] == '\n') {
                ++line;
                lineStart = counted + 1;
            }
        }
        int& said = saidOn[static_cast<int>(fault.fault)];
        if (said == line) {
            continue;
        }
        said = line;
        LevelProblem problem{line, std::move(fault.message)};
        // Columns count bytes from 1, not characters.
        problem.column = static_cast<int>(fault.offset - lineStart) + 1;
        problems.push_back(std::move(problem));
    }
    return problems;
}

}  // namespace

std::vector<LevelProblem> FindByteWarnings(std::string_view text) {
    std::vector<FaultAt> faults;
    FindEncodingFaults(text, faults);
    CharacterFaults characters(text, faults);
    ScanXml(text, characters);
    return AtTheirLines(text, std::move(faults));
}
