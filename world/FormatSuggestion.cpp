#include "world/FormatSuggestion.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "world/LevelDiagnostics.h"

namespace {

using levelfile::Element;

// The edits (insertions, deletions, substitutions) that turn one name into
// the other, letter case counting.
std::size_t EditDistance(std::string_view from, std::string_view to) {
    std::vector<std::size_t> row(to.size() + 1);
    for (std::size_t at = 0; at < row.size(); ++at) {
        row[at] = at;
    }
    for (std::size_t i = 1; i <= from.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= to.size(); ++j) {
            std::size_t above = row[j];
            std::size_t change = diagonal + (from[i - 1] == to[j - 1] ? 0 : 1);
            row[j] = std::min({above + 1, row[j - 1] + 1, change});
            diagonal = above;
        }
    }
    return row[to.size()];
}

// Close enough to be a slip of the keyboard rather than another word.
bool IsClose(std::string_view written, std::string_view known, std::size_t distance) {
    return (distance <= 2 && distance < known.size()) || distance * 3 <= written.size();
}

// The names the format has in the element, each as a message writes it:
// its child elements as <name>, its attributes as name="…".
std::vector<std::pair<std::string_view, std::string>> NamesIn(Element element) {
    std::vector<std::pair<std::string_view, std::string>> names;
    for (const levelfile::FormatAttribute* attribute : levelfile::AttributesOf(element)) {
        names.emplace_back(attribute->name, std::string(attribute->name) + "=\"…\"");
    }
    for (const levelfile::FormatElement* child : levelfile::ChildrenOf(element)) {
        names.emplace_back(child->name, Tag(child->name));
    }
    return names;
}

}  // namespace

std::string SuggestionFor(Element element, std::string_view written) {
    std::optional<std::size_t> best;
    std::string said;
    for (const auto& [name, shown] : NamesIn(element)) {
        std::size_t distance = EditDistance(written, name);
        if ((!best || distance < *best) && IsClose(written, name, distance)) {
            best = distance;
            said = shown;
        }
    }
    return best ? ": did you mean " + said + "?" : "";
}
