#pragma once

#include <string>
#include <vector>

// A transcript file: a fixture level, the lines typed and the exact output.
//
//   # comments at the top
//   level: combat.xml          fixture under tests/fixtures (or a path from the repository root)
//   opening: keep              optional: the expected output starts with the opening texts
//   pauses: show               optional: each pause appears as a line "{pause N ms}"
//   > Attack Dreadbot          one line typed, exactly as it follows "> "
//   ----
//   ...the output, exactly, to the end of the file...
//
// Typed lines appear in the output after the prompt, as a terminal shows
// them, and the end of the game as "{exit N}".
struct Transcript {
    std::string level;
    bool keepOpening = false;
    bool showPauses = false;
    std::vector<std::string> input;
    std::string expectedOutput;
};

Transcript ReadTranscript(const std::string& path);
std::string PlayTranscriptFile(const Transcript& transcript);
// All transcript files under tests/transcripts, relative to that folder.
std::vector<std::string> AllTranscripts();
