#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct LevelProblem;

// The text of a level file, kept to show under a problem the line it points
// at, as compilers do:
//
//     FILE:71: error: </roomz> does not close <rooms> opened at line 41
//     </roomz>
//     ^
//
// The file is read again only when there is something to show, and only
// when it is a regular file.
class LevelSource {
public:
    // Nothing to show when the file cannot be read.
    explicit LevelSource(std::string path) : path(std::move(path)) {}
    static LevelSource OfText(std::string text);

    // The whole text of the file.
    std::string_view Text() const;

    // The problem's line and, under it, a caret at its place; each ended by
    // a line feed. Empty when the problem has no line or the file no such line.
    std::string Excerpt(const LevelProblem& problem) const;

private:
    LevelSource() = default;
    void Read() const;
    std::string_view Line(int number) const;

    std::string path;
    mutable bool read = false;
    mutable std::string text;
    mutable std::vector<std::size_t> lineStarts;
};

// A problem's message and, under it, its excerpt: what the game and the level
// tool print for it. "FILE:LINE: error: message\n" and the excerpt's lines.
std::string Diagnostic(const std::string& file, const LevelProblem& problem,
                       const LevelSource& source, const std::string& severity = "error");
