#include "persistence/FirstElement.h"

#include <vector>

#include "persistence/SaveFormat.h"

namespace {

// How much of a file is read to tell whether it is a save.
constexpr std::size_t kMostRead = 64 * 1024;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool StartsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

// Skips what comes after the opening up to the end of the closing; false when
// the closing never comes.
bool SkipPast(std::string_view& text, std::size_t opening, std::string_view closing) {
    std::size_t end = text.find(closing, opening);
    if (end == std::string_view::npos) {
        return false;
    }
    text.remove_prefix(end + closing.size());
    return true;
}

}  // namespace

std::optional<std::string> FirstElementName(std::string_view text) {
    if (StartsWith(text, "\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    for (;;) {
        std::size_t start = 0;
        while (start < text.size() && IsBlank(text[start])) {
            ++start;
        }
        text.remove_prefix(start);
        if (StartsWith(text, "<!--")) {
            if (!SkipPast(text, 4, "-->")) {
                return std::nullopt;
            }
        } else if (StartsWith(text, "<?")) {
            if (!SkipPast(text, 2, "?>")) {
                return std::nullopt;
            }
        } else {
            break;
        }
    }
    if (!StartsWith(text, "<") || StartsWith(text, "<!") || StartsWith(text, "</")) {
        return std::nullopt;
    }
    std::size_t end = 1;
    while (end < text.size() && !IsBlank(text[end]) && text[end] != '>' && text[end] != '/') {
        ++end;
    }
    // A name cut off by the end of the text may go on.
    if (end == text.size() || end == 1) {
        return std::nullopt;
    }
    return std::string(text.substr(1, end - 1));
}

bool StartsAsASave(std::FILE* file) {
    std::vector<char> start(kMostRead);
    std::size_t got = std::fread(start.data(), 1, start.size(), file);
    if (std::ferror(file)) {
        return false;
    }
    return FirstElementName(std::string_view(start.data(), got)) == savefile::kPlayer;
}
