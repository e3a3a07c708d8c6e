// quill-level check FILE
#include <tinyxml2.h>

#include <algorithm>

#include "tools/quill-level/LevelWarnings.h"
#include "tools/quill-level/LoadedLevel.h"
#include "tools/quill-level/QuillLevel.h"
#include "tools/quill-level/UnknownNames.h"
#include "tools/quill-level/WritingWarnings.h"
#include "world/LevelSource.h"

std::vector<LevelProblem> FindMistakes(const std::string& path,
                                       const tinyxml2::XMLDocument& document,
                                       std::vector<LevelProblem> warnings) {
    LoadedWorld world(document);
    std::vector<LevelProblem> findings = FindLevelWarnings(LevelLines::Of(document));
    std::vector<LevelProblem>& mistakes = warnings;
    mistakes.insert(mistakes.end(), findings.begin(), findings.end());
    std::vector<LevelProblem> more = FindWritingWarnings(document, LevelSource(path).Text());
    mistakes.insert(mistakes.end(), more.begin(), more.end());
    std::ranges::stable_sort(mistakes, {}, &LevelProblem::line);
    return std::move(mistakes);
}

int ReportMistakes(const std::string& path, const std::vector<LevelProblem>& mistakes,
                   std::ostream& err, bool strict) {
    PrintErrors(path, mistakes, err, "warning");
    bool fails = std::ranges::any_of(mistakes, &LevelProblem::fails);
    return fails || (strict && !mistakes.empty()) ? 1 : 0;
}

int ReportRefusal(const std::string& path, const tinyxml2::XMLDocument& document,
                  const std::vector<LevelProblem>& errors, std::ostream& err) {
    PrintErrors(path, errors, err);
    if (const tinyxml2::XMLElement* level = document.RootElement()) {
        PrintErrors(path, FindUnknownNames(level), err, "warning");
    }
    return 1;
}

int RunCheck(const std::string& path, std::ostream& err, bool strict) {
    tinyxml2::XMLDocument document;
    std::vector<LevelProblem> warnings;
    std::vector<LevelProblem> errors = ReadAndCheckLevel(path, document, &warnings);
    if (!errors.empty()) {
        // The game refuses such a level, and its World cannot be looked at for
        // warnings; a misspelt name, often the cause, needs none.
        return ReportRefusal(path, document, errors, err);
    }
    return ReportMistakes(path, FindMistakes(path, document, std::move(warnings)), err, strict);
}
