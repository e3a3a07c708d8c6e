/*
 * Checks the level element and every element under it for texts that would be shown otherwise than
 * written. TextFinder visits them in the order of the file, and Check asks of each whether markup
 * stands among its words and whether a line break is followed by indentation. The helpers answer
 * from the element's child nodes or its text, and AtText marks each warning as being about text.
 * One element can get both warnings.
 */
#include "tools/quill-level/TextWarnings.h"

#include <string_view>

#include "world/LevelDiagnostics.h"
#include "world/LevelFormat.h"

using tinyxml2::XMLElement;
using tinyxml2::XMLNode;

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool HasWords(std::string_view text) {
    for (char c : text) {
        if (!IsBlank(c)) {
            return true;
        }
    }
    return false;
}

// A line break with blanks after it, before more words.
bool HasIndentedLineBreak(std::string_view text) {
    // Every line break is tried, because an earlier one may be harmless: a break followed at once
    // by a word does not count, but a later one followed by blanks and a word does.
    for (std::size_t at = text.find('\n'); at != std::string_view::npos;
         at = text.find('\n', at + 1)) {
        std::size_t next = at + 1;
        // Blanks with no words after them do not count, such as those before a closing tag. The
        // words may also stand on a later line.
        if (next < text.size() && (text[next] == ' ' || text[next] == '\t') &&
            HasWords(text.substr(next))) {
            return true;
        }
    }
    return false;
}

// How a message names a node that stops a text.
std::string NameOf(const XMLNode* node) {
    if (const XMLElement* element = node->ToElement()) {
        return Tag(element->Name());
    }
    return node->ToComment() != nullptr ? "a comment" : "markup";
}

LevelProblem AtText(const XMLElement* element, std::string message) {
    LevelProblem problem = ProblemAt(element, std::move(message));
    problem.aboutText = true;
    return problem;
}

// The first node that is no text, in an element that also holds words.
const XMLNode* MarkupAmongWords(const XMLElement* element) {
    const XMLNode* markup = nullptr;
    bool words = false;
    for (const XMLNode* child = element->FirstChild(); child != nullptr;
         child = child->NextSibling()) {
        if (const tinyxml2::XMLText* text = child->ToText()) {
            // Blank text between child elements is not words, so an element that only holds
            // others, each on its own line, brings no warning.
            words = words || HasWords(text->Value());
        } else if (markup == nullptr) {
            markup = child;
        }
    }
    // The verdict waits for the last child because markup may come before the words as well as
    // after them.
    return words ? markup : nullptr;
}

// A story's texts are laid out as they are to be printed: their line breaks
// and indentation are the author's.
bool InStory(const XMLElement* element) {
    // The walk begins at the element itself, so a story's own text is exempt too. The document at
    // the top is no element, hence the null test.
    for (const XMLNode* node = element; node != nullptr; node = node->Parent()) {
        const XMLElement* ancestor = node->ToElement();
        if (ancestor != nullptr && std::string_view(ancestor->Name()) == levelfile::kStory) {
            return true;
        }
    }
    return false;
}

class TextFinder {
public:
    std::vector<LevelProblem> Find(const XMLElement* level) {
        // A stack of its own instead of recursion, so deep nesting does not use up the call stack
        // here.
        std::vector<const XMLElement*> pending = {level};
        while (!pending.empty()) {
            const XMLElement* element = pending.back();
            pending.pop_back();
            Check(element);
            // Children are pushed last to first, so the first child is taken next and the warnings
            // keep the file's order.
            for (const XMLElement* child = element->LastChildElement(); child != nullptr;
                 child = child->PreviousSiblingElement()) {
                pending.push_back(child);
            }
        }
        return std::move(warnings);
    }

private:
    std::vector<LevelProblem> warnings;

    void Check(const XMLElement* element) {
        if (const XMLNode* markup = MarkupAmongWords(element)) {
            const char* text = element->GetText();
            // With words, an element and more words, GetText gives only the first words. When an
            // element comes first it gives null, and the message says that nothing is shown.
            std::string shown = text == nullptr ? "nothing of it" : "only " + Quoted(Escaped(text));
            warnings.push_back(
                AtText(element, "the text of " + Tag(element->Name()) + " holds " + NameOf(markup) +
                                    " at line " + std::to_string(markup->GetLineNum()) +
                                    ", which the game does not read: it shows " + shown));
        }
        const char* text = element->GetText();
        // Only the text that GetText returns is tested, so a line break after markup in the middle
        // brings no second warning.
        if (text != nullptr && HasIndentedLineBreak(text) && !InStory(element)) {
            warnings.push_back(AtText(
                element, "the text of " + Tag(element->Name()) +
                             " is written over several indented lines: the game prints its line "
                             "breaks and indentation as written; write it on one line"));
        }
    }
};

}  // namespace

std::vector<LevelProblem> FindTextWarnings(const XMLElement* level) {
    return TextFinder().Find(level);
}
