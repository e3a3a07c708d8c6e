#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tinyxml2 {
class XMLDocument;
}

// One thing wrong with a level file, at the line of the element it concerns
// (0 when no line applies).
struct LevelProblem {
    int line = 0;
    std::string message;
};

// Reads the file into the document; a problem when it is missing, unreadable
// or not well-formed XML.
std::optional<LevelProblem> ReadLevelFile(const std::string& path, tinyxml2::XMLDocument& document);

// Everything that keeps a well-formed document from being a playable level,
// section by section in the order World::LoadLevel reads them, then what the
// game's rules need (a start room, the weapons). An empty list means the
// level can be loaded and played. It is World::LoadLevel's own walk, without
// a World to fill (world/LevelReader.cpp).
std::vector<LevelProblem> CheckLevel(const tinyxml2::XMLDocument& document);

// "FILE:LINE: error: message" (the line left out when there is none).
std::string FormatProblem(const std::string& file, const LevelProblem& problem,
                          const std::string& severity = "error");
