#include "world/TextEncoding.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

struct Signature {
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

std::string Refusal(const std::string& what) {
    return what + ", and the game reads only UTF-8: save it as UTF-8";
}

bool SameLetters(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// The encoding the XML declaration names, and where its name begins.
std::optional<std::pair<std::string_view, std::size_t>> DeclaredEncoding(std::string_view start) {
    std::size_t from = start.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    if (start.substr(from, 5) != "<?xml") {
        return std::nullopt;
    }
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

std::optional<LevelProblem> EncodingProblem(std::string_view start) {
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
    LevelProblem problem{
        1 + static_cast<int>(std::count(before.begin(), before.end(), '\n')),
        Refusal("the XML declaration says the file is written in " + std::string(declared->first))};
    std::size_t lineStart = before.rfind('\n');
    lineStart = lineStart == std::string_view::npos ? 0 : lineStart + 1;
    problem.column = static_cast<int>(declared->second - lineStart) + 1;
    return problem;
}
