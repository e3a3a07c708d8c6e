#include "game/Suggestions.h"

std::vector<std::string> SuggestedLines(const Completion& completion, const std::string& typed) {
    std::vector<std::string> lines;
    lines.reserve(completion.candidates.size());
    for (const std::string& candidate : completion.candidates) {
        Completion alone = completion;
        alone.candidates = {candidate};
        lines.push_back(typed + CompletionText(alone, typed));
    }
    return lines;
}
