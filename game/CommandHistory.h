#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>

// The commands typed at the prompts, this game's and earlier games', kept in
// a plain text file, one command a line, the newest last. A file that cannot
// be read or written is passed over in silence: the history never disturbs
// the game.
class CommandHistory {
public:
    static constexpr std::size_t kMaxLines = 1000;

    // Reads the file when there is one; an empty path keeps the history in memory only.
    explicit CommandHistory(std::filesystem::path file);

    // Keeps a command and writes the file again. Blank lines, and a command
    // equal to the one kept last, are not kept; answers false for them.
    bool Add(const std::string& line);

    const std::deque<std::string>& Lines() const { return lines; }

private:
    std::filesystem::path file;
    std::deque<std::string> lines;

    bool Keep(const std::string& line);
    void Write() const;
};

// Where the history lives: $XDG_STATE_HOME/quillandrine/history, else
// $HOME/.local/state/quillandrine/history; empty when neither names an
// absolute folder. The arguments are those variables' values, or null.
std::filesystem::path HistoryFilePath(const char* xdgStateHome, const char* home);
