#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tinyxml2 {
class XMLDocument;
}

// One thing wrong with a level file, at the line of the element it concerns
// (0 when no line applies).
struct LevelProblem {
    LevelProblem(int lineGiven = 0, std::string messageGiven = {})
        : line(lineGiven), message(std::move(messageGiven)) {}

    int line;
    std::string message;
    // Where on the line (world/LevelSource): a byte column counted from 1; or
    // else the start tag of an element of this name, after tagIndex others
    // of that name on the line; or else the line's first character that is
    // no blank. Within that start tag, the caret goes under the attribute
    // when one is named (the one of that value, when one is given), or under
    // the element's text when the problem is about its text.
    int column = 0;
    std::string tag;
    int tagIndex = 0;
    std::string attribute;
    std::string attributeValue;
    bool aboutText = false;
    // An error that only the level tool finds (the game plays the level, but
    // no player can win it); a warning otherwise.
    bool fails = false;
};

// Reads the file into the document; a problem when it is missing, unreadable
// or not well-formed XML.
std::optional<LevelProblem> ReadLevelFile(const std::string& path, tinyxml2::XMLDocument& document);

// Everything that keeps a well-formed document from being a playable level,
// section by section in the order World::LoadLevel reads them, then what the
// game's rules need (a start room, the weapons). An empty list means the
// level can be loaded and played. It is World::LoadLevel's own walk, without
// a World to fill (world/LevelReader.cpp).
//
// Given a list for them, it also adds warnings there of what the game reads
// otherwise than an author may think: a number with text after its digits
// ("0x1F" counts as 0), a name holding a control character.
std::vector<LevelProblem> CheckLevel(const tinyxml2::XMLDocument& document,
                                     std::vector<LevelProblem>* warnings = nullptr);

// "FILE:LINE: error: message" (the line left out when there is none).
std::string FormatProblem(const std::string& file, const LevelProblem& problem,
                          const std::string& severity = "error");
