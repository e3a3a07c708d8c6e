// quill-level check FILE
#include <tinyxml2.h>

#include "tools/quill-level/LevelWarnings.h"
#include "tools/quill-level/LoadedLevel.h"
#include "tools/quill-level/QuillLevel.h"

int RunCheck(const std::string& path, std::ostream& out) {
    tinyxml2::XMLDocument document;
    std::vector<LevelProblem> errors = ReadAndCheckLevel(path, document);
    if (!errors.empty()) {
        // The game refuses such a level, and its World cannot be looked at for warnings.
        PrintErrors(path, errors, out);
        return 1;
    }
    LoadedWorld world(document);
    for (const LevelProblem& warning : FindLevelWarnings(LevelLines::Of(document))) {
        out << FormatProblem(path, warning, "warning") << '\n';
    }
    return 0;
}
