#pragma once

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

// What a command prompt gets: a typed line, the player's wish to take back
// the last line or to play again a line taken back (at a terminal, a key;
// game/Journal.h does it), or the end of input.
struct PromptAnswer {
    enum class Kind { kLine, kTakeBack, kPlayAgain, kEndOfInput };

    Kind kind = Kind::kEndOfInput;
    std::string line;

    // A typed line, or the end of input when there is none.
    static PromptAnswer Of(std::optional<std::string> typed) {
        return typed ? PromptAnswer{Kind::kLine, std::move(*typed)} : PromptAnswer{};
    }
    static PromptAnswer Asking(Kind wish) { return PromptAnswer{wish, {}}; }
};

// The one seam between the game and the outside world: everything the game
// prints, reads, waits for or ends with goes through the current console.
class Console {
public:
    virtual ~Console() = default;

    virtual std::ostream& Out() = 0;
    virtual std::ostream& Err() = 0;
    // The next input line without its line feed, cleaned by CleanTypedLine
    // (game/TypedLine.h), or nothing at end of input.
    virtual std::optional<std::string> ReadLine() = 0;
    // A command typed at a prompt. Printing the prompt and reading a line is
    // all a plain console does; a terminal lets the player edit the line,
    // recall earlier commands, complete names and take lines back.
    virtual PromptAnswer ReadCommandLine(const std::string& prompt) {
        Out() << prompt << std::flush;
        return PromptAnswer::Of(ReadLine());
    }
    virtual void Pause(int milliseconds) = 0;
    // What a console that shows more than text follows (the web page, which
    // keeps each save a Load read so that it can replay the game, and shows
    // the end of the story). A plain console prints nothing for them.
    virtual void LoadOpened(std::FILE* /*save*/) {}
    virtual void StoryEnded() {}
    // The status line printed before each prompt; the web page tells screen
    // readers of it only when it changes.
    virtual void ShowStatusLine(const std::string& line) { Out() << line << std::endl; }
    // Ends the game: the process exits, or a test console unwinds to its caller.
    [[noreturn]] void EndGame(int exitStatus) {
        End(exitStatus);
        std::abort();  // End never returns; this keeps the compiler sure of it.
    }

protected:
    virtual void End(int exitStatus) = 0;
};

// The console in use; standard input and output unless another was installed.
Console& TheConsole();
// Installs a console; nullptr goes back to standard input and output.
void InstallConsole(Console* console);

inline std::ostream& Out() {
    return TheConsole().Out();
}
