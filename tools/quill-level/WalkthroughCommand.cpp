// quill-level check --walkthrough FILE
#include <tinyxml2.h>

#include "tools/quill-level/Autopilot.h"
#include "tools/quill-level/LoadedLevel.h"
#include "tools/quill-level/QuestWording.h"
#include "tools/quill-level/QuillLevel.h"

// The level must pass the check before the autopilot plays it. Returns 0 with the commands written
// to out, 1 for repeated sections or a level that cannot be won, 3 when the autopilot gave up and
// the check returned 0; otherwise the status of ReportRefusal or ReportMistakes.
int RunWalkthrough(const std::string& path, std::ostream& out, std::ostream& err,
                   std::ostream* gameOutput, int maxCommands, bool strict) {
    tinyxml2::XMLDocument document;
    std::vector<LevelProblem> warnings;
    std::vector<LevelProblem> errors = ReadAndCheckLevel(path, document, &warnings);
    if (ReportRepeatedSections(path, document, err)) {
        return 1;
    }
    if (!errors.empty()) {
        return ReportRefusal(path, document, errors, err, std::move(warnings));
    }
    int checked = ReportMistakes(path, document, std::move(warnings), err, strict);
    WalkthroughResult result =
        PlayWalkthrough(path, document, {.maxCommands = maxCommands, .gameOutput = gameOutput});
    if (result.verdict == WalkthroughVerdict::kCannotWin) {
        err << FormatProblem(path, {0, "the autopilot cannot win: " + result.reason}) << '\n';
        return 1;
    }
    if (result.verdict == WalkthroughVerdict::kGaveUp) {
        err << FormatProblem(path, {0, "the autopilot gave up: " + result.reason}, "note") << '\n';
        return checked != 0 ? checked : 3;
    }
    // Skipped steps are notes: they go to err and leave the status alone.
    for (const std::string& step : result.skippedSteps) {
        err << FormatProblem(
                   path,
                   {0, "the autopilot won without " + step + ": the level lets a player skip it"},
                   "note")
            << '\n';
    }
    // The mistakes' status is held back until here, so the autopilot's verdict and notes are told
    // even when it is not 0; the commands then stay unwritten.
    if (checked != 0) {
        return checked;
    }
    for (const std::string& command : result.commands) {
        out << command << '\n';
    }
    return 0;
}
