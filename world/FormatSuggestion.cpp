#include "world/FormatSuggestion.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "world/LevelDiagnostics.h"
#include "world/NameSuggestions.h"

namespace {

using levelfile::Element;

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
