#include "persistence/FirstElement.h"

#include <algorithm>
#include <vector>

#include "persistence/SaveFormat.h"
#include "world/XmlScanner.h"

namespace {

// How much of a file is read to tell whether it is a save.
constexpr std::size_t kMostRead = 64 * 1024;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Passes over blanks, comments and declarations; stops at anything else,
// keeping the name when it is a start tag.
class FirstTag : public XmlEvents {
public:
    explicit FirstTag(std::string_view textGiven) : text(textGiven) {}

    bool Text(std::uint64_t begin, std::uint64_t end) {
        return std::all_of(text.begin() + begin, text.begin() + end, IsBlank);
    }
    bool Skipped(XmlConstruct kind, std::uint64_t /*lt*/, std::uint64_t /*end*/) {
        return kind == XmlConstruct::Comment || kind == XmlConstruct::Declaration;
    }
    bool TagOpens(std::uint64_t lt) {
        std::string_view found = XmlTagNameAt(text, lt);
        // A name cut off by the end of the text may go on.
        bool whole = !found.empty() && found.end() != text.end();
        if (!IsXmlEndTag(text, lt) && whole) {
            name = std::string(found);
        }
        return false;
    }

    std::optional<std::string> name;

private:
    std::string_view text;
};

}  // namespace

std::optional<std::string> FirstElementName(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    FirstTag first(text);
    ScanXml(text, first);
    return first.name;
}

bool StartsAsASave(std::FILE* file) {
    std::vector<char> start(kMostRead);
    std::size_t got = std::fread(start.data(), 1, start.size(), file);
    if (std::ferror(file)) {
        return false;
    }
    return FirstElementName(std::string_view(start.data(), got)) == savefile::kPlayer;
}
