/*
 * Finds out whether a text is in an encoding other than UTF-8, and words the problem for the user.
 * EncodingProblem compares the first bytes with the known signatures, then looks at what the XML
 * declaration claims; only a claim of another encoding makes it ask isUtf8, which picks between
 * two messages. RestIsUtf8 judges the bytes themselves, reading a file piece by piece.
 */
#include "world/TextEncoding.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "world/TextBytes.h"

namespace {

struct Signature {
    // Marks with a zero byte need their length spelled out, since a view made from a plain literal
    // ends at the first zero: "<\x00" would shrink to "<" and match ordinary XML.
    std::string_view bytes;
    const char* encoding;
};

// The longer marks first: UTF-32 LE begins as UTF-16 LE does.
constexpr Signature kSignatures[] = {
    {std::string_view("\x00\x00\xFE\xFF", 4), "UTF-32 (big-endian, with a byte-order mark)"},
    {std::string_view("\xFF\xFE\x00\x00", 4), "UTF-32 (little-endian, with a byte-order mark)"},
    {std::string_view("\x00\x00\x00<", 4), "UTF-32 (big-endian)"},
    {std::string_view("<\x00\x00\x00", 4), "UTF-32 (little-endian)"},
    {"\xFE\xFF", "UTF-16 (big-endian, with a byte-order mark)"},
    {"\xFF\xFE", "UTF-16 (little-endian, with a byte-order mark)"},
    {std::string_view("\x00<", 2), "UTF-16 (big-endian)"},
    {std::string_view("<\x00", 2), "UTF-16 (little-endian)"},
};

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

std::string Refusal(const std::string& what) {
    return what + ", and the game reads only UTF-8: save it as UTF-8";
}

// Ignores case but not length or punctuation: "utf-8" equals "UTF-8", "UTF8" does not. tolower
// needs the cast, as a negative char is outside its range.
bool SameLetters(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// The encoding the XML declaration names, and where its name begins.
std::optional<std::pair<std::string_view, std::size_t>> DeclaredEncoding(std::string_view start) {
    std::size_t from = start.starts_with(kUtf8Mark) ? kUtf8Mark.size() : 0;
    if (start.substr(from, 5) != "<?xml") {
        return std::nullopt;
    }
    // Cut from 0, not from the mark's end, so that positions found in it are also positions in
    // start.
    std::string_view declaration = start.substr(0, start.find("?>"));
    std::size_t name = declaration.find("encoding", from);
    if (name == std::string_view::npos) {
        return std::nullopt;
    }
    std::size_t quote = declaration.find_first_of("'\"", name);
    if (quote == std::string_view::npos) {
        return std::nullopt;
    }
    std::size_t end = declaration.find(declaration[quote], quote + 1);
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    return std::pair{declaration.substr(quote + 1, end - quote - 1), name};
}

}  // namespace

std::optional<LevelProblem> EncodingProblem(std::string_view start,
                                            const std::function<bool()>& isUtf8) {
    for (const Signature& signature : kSignatures) {
        if (start.starts_with(signature.bytes)) {
            return LevelProblem{
                0, Refusal("the file is written in " + std::string(signature.encoding))};
        }
    }
    auto declared = DeclaredEncoding(start);
    if (!declared || SameLetters(declared->first, "UTF-8")) {
        return std::nullopt;
    }
    std::string_view before = start.substr(0, declared->second);
    std::string says =
        "the XML declaration says the file is written in " + std::string(declared->first);
    // The mark settles it without the call to isUtf8.
    bool utf8 = start.starts_with(kUtf8Mark) || isUtf8();
    LevelProblem problem{1 + static_cast<int>(std::count(before.begin(), before.end(), '\n')),
                         utf8 ? says +
                                    ", but it is written in UTF-8, the one encoding the game "
                                    "reads: change the declaration to UTF-8 or remove it"
                              : Refusal(says)};
    // Columns count bytes from 1: in <?xml version="1.0" encoding="x"?> the word encoding is at
    // offset 20 of the first line, so the column is 21.
    std::size_t lineStart = before.rfind('\n');
    lineStart = lineStart == std::string_view::npos ? 0 : lineStart + 1;
    problem.column = static_cast<int>(declared->second - lineStart) + 1;
    return problem;
}

bool RestIsUtf8(std::FILE* file) {
    // Pieces overlap by a character's longest length, so that no character
    // is cut in two.
    constexpr std::size_t kLongest = 4;
    std::string piece(1 << 16, '\0');
    std::size_t kept = 0;
    while (true) {
        std::size_t got = std::fread(piece.data() + kept, 1, piece.size() - kept, file);
        std::size_t size = kept + got;
        bool last = got == 0 || std::feof(file);
        std::string_view text(piece.data(), size);
        std::size_t at = 0;
        // Before the last piece, judging stops with fewer than four bytes left, and these move to
        // the front. If a piece ends after two bytes of a three-byte character, kept is 2 and the
        // next read goes on at index 2. In the last piece every byte is judged, so a character cut
        // off by the file's end fails.
        while (at < size && (last || size - at >= kLongest)) {
            std::size_t length = Utf8Length(text.substr(at));
            if (length == 0) {
                return false;
            }
            at += length;
        }
        if (last) {
            return true;
        }
        kept = size - at;
        std::copy(piece.begin() + static_cast<std::ptrdiff_t>(at),
                  piece.begin() + static_cast<std::ptrdiff_t>(size), piece.begin());
    }
}
