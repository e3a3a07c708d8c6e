#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "game/Console.h"

// Raised when the game ends through a scripted console, instead of ending the process.
struct GameEnded {
    int exitStatus;
};

// A console for a game played by a program rather than a player (the tests,
// the fuzz targets, the benchmarks and the level tool's autopilot): typed
// lines come from a list or a callback (and are cleaned as typed lines are,
// game/TypedLine.h), output is captured, forwarded to a
// stream or thrown away, pauses return at once, and ending the game throws
// GameEnded.
class ScriptedConsole : public Console {
public:
    // The next typed line, or nothing at the end of input.
    using LineSource = std::function<std::optional<std::string>()>;

    explicit ScriptedConsole(std::vector<std::string> lines = {});
    explicit ScriptedConsole(LineSource source);
    ScriptedConsole(const ScriptedConsole&) = delete;
    ScriptedConsole& operator=(const ScriptedConsole&) = delete;

    // The marks of a transcript: typed lines written into the output after
    // the prompt, as a terminal shows them; a line "{exit N}" when the game
    // ends; a line "{pause N ms}" at each pause.
    bool echoInput = true;
    bool showExit = true;
    bool showPauses = false;
    // A command line "{take back}" or "{play again}" is the key of that name
    // (game/Journal.h), not a line; at a question it stays a line.
    bool keysAsMarks = false;
    static constexpr const char* kTakeBackMark = "{take back}";
    static constexpr const char* kPlayAgainMark = "{play again}";
    // Each pause in milliseconds, while recordPauses is set.
    bool recordPauses = true;
    std::vector<int> pauses;

    // No marks and no record of pauses, for a game no one reads as a transcript.
    void MarkNothing();
    // Output goes to the stream, or nowhere, instead of being captured.
    void ForwardOutput(std::ostream& stream) { out = &stream; }
    void DiscardOutput() { out = &discard; }
    // Typed lines come from the source from now on.
    void ReadFrom(LineSource newSource) { source = std::move(newSource); }
    void Type(std::string line) { script.push_back(std::move(line)); }

    // The captured output.
    std::string Output() const { return captured.str(); }
    void ClearOutput() { captured.str(""); }
    std::string TakeOutput();

    std::ostream& Out() override { return *out; }
    std::ostream& Err() override { return *out; }
    std::optional<std::string> ReadLine() override;
    PromptAnswer ReadCommandLine(const std::string& prompt) override;
    void Pause(int milliseconds) override;

protected:
    [[noreturn]] void End(int exitStatus) override;

private:
    // Formats what it is given and keeps none of it.
    class DiscardBuffer : public std::streambuf {
    protected:
        int_type overflow(int_type c) override;
        std::streamsize xsputn(const char*, std::streamsize count) override { return count; }

    private:
        char buffer[256];
    };

    std::deque<std::string> script;
    LineSource source;
    std::ostringstream captured;
    DiscardBuffer discardBuffer;
    std::ostream discard{&discardBuffer};
    std::ostream* out = &captured;

    std::optional<std::string> NextScriptedLine();
};
