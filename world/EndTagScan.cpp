#include "world/EndTagScan.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "world/TextBytes.h"

namespace {

// Walks the text once, keeping the line and the open elements.
class TagScanner {
public:
    explicit TagScanner(std::string_view textGiven) : text(textGiven) {}

    std::optional<MismatchedEndTag> Scan() {
        while (Advance('<')) {
            std::size_t tagStart = at;
            int tagLine = line;
            if (Skipped("<?", "?>") || Skipped("<!--", "-->") || Skipped("<![CDATA[", "]]>") ||
                Skipped("<!", ">")) {
                continue;
            }
            bool end = text.substr(at, 2) == "</";
            at += end ? 2 : 1;
            std::string_view name = Name();
            if (name.empty()) {
                continue;
            }
            if (end) {
                if (open.empty()) {
                    continue;  // The reader reports a stray end tag otherwise.
                }
                if (open.back().name != name) {
                    return MismatchedEndTag{std::string(name), tagLine, Column(tagStart),
                                            std::string(open.back().name), open.back().line};
                }
                open.pop_back();
                SkipPast('>');
            } else if (!SelfClosing()) {
                open.push_back({name, tagLine});
            }
        }
        return std::nullopt;
    }

private:
    struct Open {
        std::string_view name;
        int line;
    };

    std::string_view text;
    std::size_t at = 0;
    int line = 1;
    std::vector<Open> open;

    // Moves to the next such character, counting lines; false at the end.
    bool Advance(char wanted) {
        while (at < text.size() && text[at] != wanted) {
            line += text[at] == '\n';
            ++at;
        }
        return at < text.size();
    }
    void SkipPast(char wanted) {
        if (Advance(wanted)) {
            ++at;
        }
    }
    // Skips a construct that runs from opening to closing, when one starts here.
    bool Skipped(std::string_view opening, std::string_view closing) {
        if (text.substr(at, opening.size()) != opening) {
            return false;
        }
        std::size_t close = text.find(closing, at + opening.size());
        std::size_t past = close == std::string_view::npos ? text.size() : close + closing.size();
        line += static_cast<int>(std::count(text.begin() + at, text.begin() + past, '\n'));
        at = past;
        return true;
    }
    std::string_view Name() {
        std::size_t start = at;
        while (at < text.size() && IsNameCharacter(static_cast<unsigned char>(text[at]))) {
            ++at;
        }
        return text.substr(start, at - start);
    }
    // Goes past the rest of a start tag, its quoted values whole; whether it
    // ends with "/>".
    bool SelfClosing() {
        while (at < text.size() && text[at] != '>') {
            char c = text[at];
            if (c == '"' || c == '\'') {
                ++at;
                Advance(c);
            }
            line += at < text.size() && text[at] == '\n';
            ++at;
        }
        bool selfClosing = at < text.size() && text[at - 1] == '/';
        at = std::min(at + 1, text.size());
        return selfClosing;
    }
    int Column(std::size_t place) const {
        std::size_t newline = place == 0 ? std::string_view::npos : text.rfind('\n', place - 1);
        std::size_t lineStart = newline == std::string_view::npos ? 0 : newline + 1;
        return static_cast<int>(place - lineStart) + 1;
    }
};

}  // namespace

std::optional<MismatchedEndTag> FindMismatchedEndTag(std::string_view text) {
    return TagScanner(text).Scan();
}
