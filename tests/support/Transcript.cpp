/*
 * Turns a transcript file into a played game. ReadTranscript parses header lines up to the
 * separator and keeps the rest as the expected output; PlayTranscriptFile runs the typed lines in
 * a GameSession and returns the actual output, leaving the comparison to the caller. A transcript
 * that needs its own folder is played by a second call from inside a temporary one.
 */
#include "tests/support/Transcript.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/support/GameSession.h"
#include "tests/support/TempFolder.h"

namespace {

const std::string kSeparator = "----";

// Any slash means a path from the repository root, so a fixture in a subfolder must be written
// with its tests/fixtures/ part.
std::string LevelPath(const std::string& level) {
    return level.find('/') == std::string::npos ? FixturePath(level) : SourcePath(level);
}

}  // namespace

Transcript ReadTranscript(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot read " + path);
    }
    Transcript transcript;
    std::string line;
    bool separated = false;
    while (std::getline(file, line)) {
        if (line == kSeparator) {
            separated = true;
            break;
        }
        if (line.rfind("> ", 0) == 0) {
            // Only the marker is cut: further blanks, leading or trailing, are typed as they
            // stand.
            transcript.input.push_back(line.substr(2));
        } else if (line == ">") {
            // An empty typed line, written without a trailing blank.
            transcript.input.emplace_back();
        } else if (line.rfind("level: ", 0) == 0) {
            transcript.level = line.substr(7);
        } else if (line == "opening: keep") {
            transcript.keepOpening = true;
        } else if (line == "pauses: show") {
            transcript.showPauses = true;
        } else if (line == "files: fresh") {
            transcript.freshFolder = true;
        } else if (line.rfind("copy: ", 0) == 0) {
            transcript.freshFolder = true;
            transcript.copies.push_back(line.substr(6));
        } else if (line.rfind("mkdir: ", 0) == 0) {
            transcript.freshFolder = true;
            transcript.folders.push_back(line.substr(7));
        } else if (!line.empty() && line[0] != '#') {
            throw std::runtime_error(path + ": unknown header line: " + line);
        }
    }
    if (!separated || transcript.level.empty()) {
        throw std::runtime_error(path + ": needs a level line and a ---- separator");
    }
    std::ostringstream rest;
    // Copies the remaining bytes unsplit, so a missing final newline is kept. With nothing left
    // this sets the stream's fail bit, yet str() still gives an empty string.
    rest << file.rdbuf();
    transcript.expectedOutput = rest.str();
    return transcript;
}

std::string PlayTranscriptFile(const Transcript& transcript) {
    if (transcript.freshFolder) {
        namespace fs = std::filesystem;
        TempFolder folder;
        for (const std::string& fixture : transcript.copies) {
            fs::copy_file(FixturePath(fixture), folder.path / fs::path(fixture).filename());
        }
        for (const std::string& name : transcript.folders) {
            fs::create_directories(folder.path / name);
        }
        // Declared after folder so that it is destroyed first: the old working directory is back
        // before the temporary one is removed. The level is opened after this change, so
        // QUILL_SOURCE_DIR must be an absolute path.
        WorkingDirectory inFolder(folder.path);
        Transcript inPlace = transcript;
        // Without this the call below would make folders and recurse without end.
        inPlace.freshFolder = false;
        return PlayTranscriptFile(inPlace);
    }
    GameSession session;
    session.console.showPauses = transcript.showPauses;
    if (!session.Start(LevelPath(transcript.level), transcript.keepOpening)) {
        return session.console.Output();
    }
    return session.Play(transcript.input);
}

std::vector<std::string> AllTranscripts() {
    namespace fs = std::filesystem;
    fs::path root = SourcePath("tests/transcripts");
    std::vector<std::string> names;
    if (!fs::exists(root)) {
        return names;
    }
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file() && entry.path().extension() == ".txt") {
            names.push_back(fs::relative(entry.path(), root).generic_string());
        }
    }
    // Directory iteration has no set order; sorting keeps the list the same from run to run.
    std::sort(names.begin(), names.end());
    return names;
}
