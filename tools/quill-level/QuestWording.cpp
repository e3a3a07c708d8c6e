#include "tools/quill-level/QuestWording.h"

#include "world/LevelDiagnostics.h"

namespace {

std::string QuotedList(const std::vector<const char*>& names) {
    std::vector<std::string> quoted;
    for (const char* name : names) {
        quoted.push_back(Quoted(name));
    }
    return ListOf(quoted);
}

}  // namespace

std::string ListOf(const std::vector<std::string>& parts) {
    std::string list;
    for (std::size_t at = 0; at < parts.size(); ++at) {
        if (at > 0) {
            list += at + 1 == parts.size() ? " and " : ", ";
        }
        list += parts[at];
    }
    return list;
}

std::string StepName(const quest::Step& step) {
    std::vector<const char*> items;
    std::vector<const char*> consoles;
    std::string carrying;
    quest::ForEachNeed(
        step, [&](const char* item) { items.push_back(item); },
        [&](const char* console, const char* switchesOn) {
            consoles.push_back(console);
            if (switchesOn != nullptr) {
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
    if (step.itemGiven != nullptr) {
        parts.push_back("get " + Quoted(step.itemGiven));
    }
    std::string name = "the step of " + std::string(step.character) + " (";
    for (std::size_t at = 0; at < parts.size(); ++at) {
        name += (at > 0 ? ", " : "") + parts[at];
    }
    return name + ")";
}
