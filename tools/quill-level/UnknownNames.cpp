/*
 * Compares a level's XML tree with the format's table and warns of names the table lacks at that
 * spot. Find settles the root, then Walk goes down the tree and carries along the kind of each
 * element, because a name known under one parent can be unknown under another. The warnings gather
 * in one member in the order of the file, an element's attributes before its children.
 */
#include "tools/quill-level/UnknownNames.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "world/FormatSuggestion.h"
#include "world/LevelDiagnostics.h"
#include "world/LevelFormat.h"

using tinyxml2::XMLAttribute;
using tinyxml2::XMLElement;

namespace {

using levelfile::Element;

bool IsNamespaced(std::string_view name) {
    // The colon covers prefixed names such as xsi:type; a bare xmlns has none and is compared
    // whole.
    return name.find(':') != std::string_view::npos || name == "xmlns";
}

class UnknownNameFinder {
public:
    std::vector<LevelProblem> Find(const XMLElement* level) {
        if (levelfile::FindChild(Element::Document, level->Name()) != nullptr) {
            Walk(level, Element::Level);
        } else {
            // With an unknown root there is no kind to check its contents against, so this is the
            // sole warning.
            WarnOfElement(level, Element::Document);
        }
        return std::move(warnings);
    }

private:
    std::vector<LevelProblem> warnings;

    void Walk(const XMLElement* element, Element kind) {
        // Comes before the return below, so that elements without known children have their
        // attributes checked too.
        CheckAttributes(element, kind);
        // A text's own markup is the text warnings' to tell.
        if (levelfile::ChildrenOf(kind).empty()) {
            return;
        }
        for (const XMLElement* child = element->FirstChildElement(); child != nullptr;
             child = child->NextSiblingElement()) {
            if (const levelfile::FormatElement* known = levelfile::FindChild(kind, child->Name())) {
                // The story's own names are the game's errors (world/StoryReader.cpp).
                if (known->element != Element::Story) {
                    Walk(child, known->element);
                }
            } else if (!IsNamespaced(child->Name())) {
                // An unknown element is warned of once and not entered, since its contents have no
                // kind to be judged by.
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
                             " is not read by the game" + SuggestionFor(kind, name));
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
            Tag(Escaped(name)) + where + " is not read by the game" + SuggestionFor(parent, name)));
    }
};

}  // namespace

std::vector<LevelProblem> FindUnknownNames(const XMLElement* level) {
    return UnknownNameFinder().Find(level);
}
