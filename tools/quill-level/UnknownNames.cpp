#include "tools/quill-level/UnknownNames.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "world/LevelDiagnostics.h"
#include "world/LevelFormat.h"
#include "world/NameSuggestions.h"

using tinyxml2::XMLAttribute;
using tinyxml2::XMLElement;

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

// "did you mean <enemies>?" for the nearest close name, or nothing.
std::string Suggestion(Element element, std::string_view written) {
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

bool IsNamespaced(std::string_view name) {
    return name.find(':') != std::string_view::npos || name == "xmlns";
}

class UnknownNameFinder {
public:
    std::vector<LevelProblem> Find(const XMLElement* level) {
        if (levelfile::FindChild(Element::Document, level->Name()) != nullptr) {
            Walk(level, Element::Level);
        } else {
            WarnOfElement(level, Element::Document);
        }
        return std::move(warnings);
    }

private:
    std::vector<LevelProblem> warnings;

    void Walk(const XMLElement* element, Element kind) {
        CheckAttributes(element, kind);
        // A text's own markup is the text warnings' to tell.
        if (levelfile::ChildrenOf(kind).empty()) {
            return;
        }
        for (const XMLElement* child = element->FirstChildElement(); child != nullptr;
             child = child->NextSiblingElement()) {
            if (const levelfile::FormatElement* known = levelfile::FindChild(kind, child->Name())) {
                Walk(child, known->element);
            } else if (!IsNamespaced(child->Name())) {
                WarnOfElement(child, kind);
            }
        }
    }

    void CheckAttributes(const XMLElement* element, Element kind) {
        for (const XMLAttribute* attribute = element->FirstAttribute(); attribute != nullptr;
             attribute = attribute->Next()) {
            std::string_view name = attribute->Name();
            if (levelfile::HasAttribute(kind, name) || IsNamespaced(name)) {
                continue;
            }
            LevelProblem problem = ProblemAt(
                element, "the attribute " + Escaped(name) + " of " + Tag(element->Name()) +
                             " is not read by the game" + Suggestion(kind, name));
            problem.attribute = attribute->Name();
            warnings.push_back(std::move(problem));
        }
    }

    void WarnOfElement(const XMLElement* child, Element parent) {
        std::string name = child->Name();
        std::string where =
            parent == Element::Document ? "" : " in " + Tag(levelfile::ElementOf(parent).name);
        warnings.push_back(ProblemAt(
            child,
            Tag(Escaped(name)) + where + " is not read by the game" + Suggestion(parent, name)));
    }
};

}  // namespace

std::vector<LevelProblem> FindUnknownNames(const XMLElement* level) {
    return UnknownNameFinder().Find(level);
}
