/*
 * Turns a quest step, or a list of names, into the phrases that messages print. StepName collects
 * the step's needs through callbacks, words each kind as one part and sets the parts in brackets
 * after the character. Its lists of items and consoles pass through QuotedList and so through
 * ListOf.
 */
#include "tools/quill-level/QuestWording.h"

#include "world/LevelDiagnostics.h"

namespace {

std::string QuotedList(const std::vector<std::string>& names) {
    std::vector<std::string> quoted;
    for (const std::string& name : names) {
        quoted.push_back(Quoted(name));
    }
    return ListOf(quoted);
}

}  // namespace

std::string ListOf(const std::vector<std::string>& parts) {
    std::string list;
    for (std::size_t at = 0; at < parts.size(); ++at) {
        if (at > 0) {
            // With three parts, the second follows a comma and the last follows "and". A single
            // part gets no separator, and an empty list gives an empty string.
            list += at + 1 == parts.size() ? " and " : ", ";
        }
        list += parts[at];
    }
    return list;
}

std::string StepName(const quest::Step& step) {
    std::vector<std::string> items;
    std::vector<std::string> consoles;
    std::string carrying;
    quest::ForEachNeed(
        step, [&](const std::string& item) { items.push_back(item); },
        [&](const std::string& console, const char* switchesOn) {
            consoles.push_back(console);
            if (switchesOn != nullptr) {
                // Kept apart from the console names, because it follows the whole quoted list in
                // the message.
                carrying += " carrying " + Quoted(switchesOn);
            }
        });
    std::vector<std::string> parts;
    if (!items.empty()) {
        parts.push_back("bring " + QuotedList(items));
    }
    if (!consoles.empty()) {
        parts.push_back("activate " + QuotedList(consoles) + carrying);
    }
    if (!step.itemGiven.empty()) {
        parts.push_back("get " + Quoted(step.itemGiven));
    }
    std::string name = "the step of " + step.character + " (";
    for (std::size_t at = 0; at < parts.size(); ++at) {
        name += (at > 0 ? ", " : "") + parts[at];
    }
    return name + ")";
}
