// quill-level check FILE
#include <tinyxml2.h>

#include <algorithm>

#include "tools/quill-level/LevelWarnings.h"
#include "tools/quill-level/LoadedLevel.h"
#include "tools/quill-level/QuillLevel.h"

int RunCheck(const std::string& path, std::ostream& out) {
    tinyxml2::XMLDocument document;
    std::vector<LevelProblem> warnings;
    std::vector<LevelProblem> errors = ReadAndCheckLevel(path, document, &warnings);
    if (!errors.empty()) {
        // The game refuses such a level, and its World cannot be looked at for warnings.
        PrintErrors(path, errors, out);
        return 1;
    }
    LoadedWorld world(document);
    std::vector<LevelProblem> more = FindLevelWarnings(LevelLines::Of(document));
    warnings.insert(warnings.end(), more.begin(), more.end());
    std::ranges::stable_sort(warnings, {}, &LevelProblem::line);
    PrintErrors(path, warnings, out, "warning");
    return 0;
}
