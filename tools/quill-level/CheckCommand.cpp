// quill-level check FILE
#include <tinyxml2.h>

#include <algorithm>

#include "tools/quill-level/LevelWarnings.h"
#include "tools/quill-level/LoadedLevel.h"
#include "tools/quill-level/QuillLevel.h"
#include "tools/quill-level/WritingWarnings.h"
#include "world/LevelSource.h"

int RunCheck(const std::string& path, std::ostream& err) {
    tinyxml2::XMLDocument document;
    std::vector<LevelProblem> warnings;
    std::vector<LevelProblem> errors = ReadAndCheckLevel(path, document, &warnings);
    if (!errors.empty()) {
        // The game refuses such a level, and its World cannot be looked at for warnings.
        PrintErrors(path, errors, err);
        return 1;
    }
    LoadedWorld world(document);
    std::vector<LevelProblem> more = FindLevelWarnings(LevelLines::Of(document));
    warnings.insert(warnings.end(), more.begin(), more.end());
    more = FindWritingWarnings(document, LevelSource(path).Text());
    warnings.insert(warnings.end(), more.begin(), more.end());
    std::ranges::stable_sort(warnings, {}, &LevelProblem::line);
    PrintErrors(path, warnings, err, "warning");
    return 0;
}
