// quill-level check FILE
#include <tinyxml2.h>

#include <algorithm>

#include "tools/quill-level/DroppedNumbers.h"
#include "tools/quill-level/LevelWarnings.h"
#include "tools/quill-level/LoadedLevel.h"
#include "tools/quill-level/QuillLevel.h"
#include "tools/quill-level/RepeatedSections.h"
#include "tools/quill-level/TrapWarnings.h"
#include "tools/quill-level/UnknownNames.h"
#include "tools/quill-level/WritingWarnings.h"
#include "world/LevelFormat.h"
#include "world/LevelSource.h"

namespace {

// The level's text is read once, for the warnings about its bytes and for
// the lines shown under every problem.
std::vector<LevelProblem> FindMistakes(const LevelSource& source,
                                       const tinyxml2::XMLDocument& document,
                                       std::vector<LevelProblem> warnings) {
    // Loads the world that the finders below read through global state, the story's first talks
    // among it, so it must stay alive until the last of them has run.
    LoadedWorld world(document);
    std::vector<LevelProblem> findings = FindLevelWarnings(LevelLines::Of(document));
    // Only another name for the parameter: the warnings handed in stay at the front, and the
    // findings are added behind them.
    std::vector<LevelProblem>& mistakes = warnings;
    mistakes.insert(mistakes.end(), findings.begin(), findings.end());
    std::vector<LevelProblem> more = FindWritingWarnings(document, source.Text());
    mistakes.insert(mistakes.end(), more.begin(), more.end());
    std::vector<LevelProblem> dropped = FindDroppedNumbers(document.RootElement());
    mistakes.insert(mistakes.end(), dropped.begin(), dropped.end());
    std::vector<LevelProblem> traps = FindTraps(document.RootElement());
    mistakes.insert(mistakes.end(), traps.begin(), traps.end());
    // Being stable, the sort keeps problems of one line in the order they were added: those handed
    // in, then level, writing, dropped numbers and traps.
    std::ranges::stable_sort(mistakes, {}, &LevelProblem::line);
    // The name is a reference, so without the move the whole list would be copied.
    return std::move(mistakes);
}

}  // namespace

int ReportMistakes(const std::string& path, const tinyxml2::XMLDocument& document,
                   std::vector<LevelProblem> warnings, std::ostream& err, bool strict) {
    LevelSource source(path);
    std::vector<LevelProblem> mistakes = FindMistakes(source, document, std::move(warnings));
    PrintErrors(path, mistakes, source, err, "warning");
    bool fails = std::ranges::any_of(mistakes, &LevelProblem::fails);
    // The condition is the whole "or": a failing problem gives 1 in either mode, a plain warning
    // gives 1 only when strict, and an empty list gives 0.
    return fails || (strict && !mistakes.empty()) ? 1 : 0;
}

int ReportRefusal(const std::string& path, const tinyxml2::XMLDocument& document,
                  const std::vector<LevelProblem>& errors, std::ostream& err,
                  std::vector<LevelProblem> warnings) {
    PrintErrors(path, errors, err);
    // A document that could not be parsed may have no root, and then there are no names to look
    // through.
    if (const tinyxml2::XMLElement* level = document.RootElement()) {
        std::vector<LevelProblem> unknown = FindUnknownNames(level);
        warnings.insert(warnings.end(), unknown.begin(), unknown.end());
    }
    // Only the warnings are sorted; the errors are printed before them, in the order they came.
    std::ranges::stable_sort(warnings, {}, &LevelProblem::line);
    PrintErrors(path, warnings, err, "warning");
    return 1;
}

bool ReportRepeatedSections(const std::string& path, const tinyxml2::XMLDocument& document,
                            std::ostream& err) {
    const tinyxml2::XMLElement* level = document.RootElement();
    // The null test must come first, since the name is read from the element. Any other root is
    // left to the errors of the reading.
    if (level == nullptr || std::string_view(level->Name()) != levelfile::kLevel) {
        return false;
    }
    std::vector<LevelProblem> repeated = FindRepeatedSections(level);
    PrintErrors(path, repeated, err);
    return !repeated.empty();
}

int RunCheck(const std::string& path, std::ostream& err, bool strict) {
    tinyxml2::XMLDocument document;
    std::vector<LevelProblem> warnings;
    std::vector<LevelProblem> errors = ReadAndCheckLevel(path, document, &warnings);
    // This ends the check before the errors and warnings gathered above are printed, so a level
    // with a repeated section shows those repeats alone.
    if (ReportRepeatedSections(path, document, err)) {
        return 1;
    }
    if (!errors.empty()) {
        // The game refuses such a level, and its World cannot be looked at for
        // warnings; a misspelt name, often the cause, needs none.
        return ReportRefusal(path, document, errors, err, std::move(warnings));
    }
    return ReportMistakes(path, document, std::move(warnings), err, strict);
}
