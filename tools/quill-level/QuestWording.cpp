#include "tools/quill-level/QuestWording.h"

#include <span>

#include "world/LevelDiagnostics.h"

namespace {

std::string QuotedList(std::span<const char* const> names) {
    std::vector<std::string> quoted;
    for (const char* name : names) {
        quoted.push_back(Quoted(name));
    }
    return ListOf(quoted);
}

std::string ActivationOf(const quest::Step& step) {
    std::string activate = "activate " + QuotedList(step.consolesActivated);
    for (const char* console : step.consolesActivated) {
        if (const char* needed = quest::ItemToActivate(console)) {
            activate += " carrying " + Quoted(needed);
        }
    }
    return activate;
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
    std::vector<std::string> parts;
    if (!step.itemsTaken.empty()) {
        parts.push_back("bring " + QuotedList(step.itemsTaken));
    }
    if (!step.consolesActivated.empty()) {
        parts.push_back(ActivationOf(step));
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
