#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>

// The commands typed at the prompts, this game's and earlier games', kept in
// a plain text file, one command a line, the newest last. A file that cannot
// be read or written is passed over in silence: the history never disturbs
// the game.
//
// Several games may play at once: each command is appended to the file under
// an exclusive lock, never written over the others' lines. The file is read
// from its last kReadBytes only, and once this game has seen it grow past
// twice kMaxLines lines it is cut, under the same lock, to its newest
// kMaxLines. It is made 0600, in folders made 0700: it holds what a person typed.
class CommandHistory {
public:
    static constexpr std::size_t kMaxLines = 1000;
    static constexpr std::size_t kReadBytes = std::size_t{1} << 20;

    // Reads the file when there is one; an empty path keeps the history in memory only.
    explicit CommandHistory(std::filesystem::path file);

    // Keeps a command and appends it to the file. Blank lines, and a command
    // equal to the one kept last, are not kept; answers false for them.
    bool Add(const std::string& line);

    // The newest kMaxLines commands, oldest first.
    const std::deque<std::string>& Lines() const { return lines; }

private:
    std::filesystem::path file;
    std::deque<std::string> lines;
    // How many lines this game knows the file to hold; other games add more.
    std::size_t linesInFile = 0;

    bool Keep(const std::string& line);
    void Append(const std::string& line);
};

// Where the history lives: $XDG_STATE_HOME/quillandrine/history, else
// $HOME/.local/state/quillandrine/history; empty when neither names an
// absolute folder. The arguments are those variables' values, or null.
std::filesystem::path HistoryFilePath(const char* xdgStateHome, const char* home);
