#pragma once

#include <string>
#include <vector>

// A transcript file: a fixture level, the lines typed and the exact output.
//
//   # comments at the top
//   level: combat.xml          fixture under tests/fixtures (or a path from the repository root)
//   opening: keep              optional: the expected output starts with the opening texts
//   pauses: show               optional: each pause appears as a line "{pause N ms}"
//   files: fresh               optional: play in a new empty working folder, removed afterwards
//   copy: saves/game.xml       optional: put a copy of that fixture into the fresh folder,
//                              under its own file name (implies files: fresh)
//   mkdir: old                 optional: make an empty folder there (implies files: fresh)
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
    bool freshFolder = false;
    std::vector<std::string> copies;
    std::vector<std::string> folders;
    std::vector<std::string> input;
    std::string expectedOutput;
};

Transcript ReadTranscript(const std::string& path);
std::string PlayTranscriptFile(const Transcript& transcript);
// All transcript files under tests/transcripts, relative to that folder.
std::vector<std::string> AllTranscripts();
