// quill-level check --walkthrough FILE
#include <tinyxml2.h>

#include "tools/quill-level/Autopilot.h"
#include "tools/quill-level/LoadedLevel.h"
#include "tools/quill-level/QuillLevel.h"

int RunWalkthrough(const std::string& path, std::ostream& out, std::ostream* gameOutput) {
    tinyxml2::XMLDocument document;
    if (std::vector<LevelProblem> errors = ReadAndCheckLevel(path, document); !errors.empty()) {
        PrintErrors(path, errors, out);
        return 1;
    }
    WalkthroughResult result = PlayWalkthrough(path, {.gameOutput = gameOutput});
    if (result.verdict == WalkthroughVerdict::kCannotWin) {
        out << FormatProblem(path, {0, "the autopilot cannot win: " + result.reason}) << '\n';
        return 1;
    }
    if (result.verdict == WalkthroughVerdict::kGaveUp) {
        out << FormatProblem(path, {0, "the autopilot gave up: " + result.reason}, "note") << '\n';
        return 3;
    }
    for (const std::string& command : result.commands) {
        out << command << '\n';
    }
    return 0;
}
