#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "files/RegularFile.h"

struct LevelProblem;

// The text of a level file, kept to show under a problem the line it points
// at, as compilers do:
//
//     FILE:71: error: </roomz> does not close <rooms> opened at line 41
//     </roomz>
//     ^
//
// The file is read again only when there is something to show, and only
// when it is a regular file; only up to the lines shown, and without keeping
// where every line starts.
class LevelSource {
public:
    // Nothing to show when the file cannot be read.
    explicit LevelSource(std::string pathGiven) : path(std::move(pathGiven)) {}
    static LevelSource OfText(std::string text);

    // The whole text of the file.
    std::string_view Text() const;

    // The problem's line and, under it, a caret at its place; each ended by
    // a line feed. Empty when the problem has no line or the file no such line.
    std::string Excerpt(const LevelProblem& problem) const;

private:
    LevelSource() = default;
    // Up to size bytes from the offset, from the text when it is held, from
    // the file otherwise; how many there were.
    std::size_t ReadAt(std::uint64_t offset, char* bytes, std::size_t size) const;
    // The line without its line end; nothing when the text has no such line.
    std::optional<std::string> Line(int number) const;
    // Where the line starts, counted on from the cursor, which it moves there.
    std::optional<std::uint64_t> LineStart(int number) const;
    // The bytes from the offset to the line end, the line end left out.
    std::string LineFrom(std::uint64_t offset) const;

    std::string path;
    mutable bool read = false;  // whether text holds the whole file
    mutable std::string text;
    mutable OpenFile file;
    mutable bool opened = false;
    // Where the last line looked up starts: problems come in the order of the
    // file, so counting on from there keeps showing them all linear.
    mutable int cursorLine = 1;
    mutable std::uint64_t cursorOffset = 0;
};

// A problem's message and, under it, its excerpt: what the game and the level
// tool print for it. "FILE:LINE: error: message\n" and the excerpt's lines.
std::string Diagnostic(const std::string& file, const LevelProblem& problem,
                       const LevelSource& source, const std::string& severity = "error");
