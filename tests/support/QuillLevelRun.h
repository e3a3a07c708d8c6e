#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/GameSession.h"
#include "tools/quill-level/Autopilot.h"
#include "tools/quill-level/LoadedLevel.h"
#include "tools/quill-level/QuillLevel.h"

// One run of quill-level in this process, on a fixture level. The fixture's
// path is written FILE in what the tool printed, so expectations read alike
// wherever the repository lies.
struct QuillLevelRun {
    int status = 0;
    std::string out;
    std::string err;
};

inline std::string WithFileNamedFILE(std::string text, const std::string& path) {
    for (std::size_t at = text.find(path); at != std::string::npos; at = text.find(path, at)) {
        text.replace(at, path.size(), "FILE");
    }
    return text;
}

inline QuillLevelRun RunQuillLevelOn(const std::string& fixture,
                                     std::vector<std::string> arguments) {
    std::string path = FixturePath(fixture);
    arguments.push_back(path);
    std::ostringstream out;
    std::ostringstream err;
    QuillLevelRun run;
    run.status = RunQuillLevel(arguments, out, err);
    run.out = WithFileNamedFILE(out.str(), path);
    run.err = WithFileNamedFILE(err.str(), path);
    return run;
}

// The autopilot on a level read and checked as the walkthrough command does.
inline WalkthroughResult PlayWalkthroughOn(const std::string& path,
                                           const WalkthroughOptions& options = {}) {
    tinyxml2::XMLDocument document;
    std::vector<LevelProblem> errors = ReadAndCheckLevel(path, document);
    EXPECT_TRUE(errors.empty()) << path << ": " << errors.front().message;
    return PlayWalkthrough(path, document, options);
}

inline std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}
