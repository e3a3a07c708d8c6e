#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "game/Console.h"

// Raised when the game ends through the console during a fuzzing run.
struct FuzzGameEnded {
    int exitStatus;
};

// The console of a fuzzing run: output is formatted and thrown away, typed
// lines come from a list that ends (end of input), pauses return at once and
// the end of the game unwinds to the fuzz target instead of ending the process.
class FuzzConsole : public Console {
public:
    explicit FuzzConsole(std::vector<std::string> lines = {});

    std::ostream& Out() override { return discard; }
    std::ostream& Err() override { return discard; }
    std::optional<std::string> ReadLine() override;
    void Pause(int) override {}

protected:
    [[noreturn]] void End(int exitStatus) override;

private:
    class DiscardBuffer : public std::streambuf {
    protected:
        int_type overflow(int_type c) override;
        std::streamsize xsputn(const char*, std::streamsize count) override { return count; }

    private:
        char buffer[256];
    };

    DiscardBuffer discardBuffer;
    std::ostream discard{&discardBuffer};
    std::deque<std::string> script;
};

// Installs a console for the lifetime of the object and forgets every
// singleton of the game on the way in and on the way out.
class FreshGame {
public:
    explicit FreshGame(Console& console);
    ~FreshGame();
    FreshGame(const FreshGame&) = delete;
    FreshGame& operator=(const FreshGame&) = delete;

    // Start-up on the level; false when start-up ended the game.
    bool Start(const std::string& levelPath);
    // The main loop until the game ends; the exit status.
    int Run();
};

// The bytes split into lines the way the game reads standard input (line
// feed removed, nothing else; a last line without a line feed still counts),
// at most mostLines of them.
std::vector<std::string> SplitLines(std::string_view bytes, std::size_t mostLines);

// The shipped level, by absolute path (the fuzzers leave the repository's
// working directory). QUILL_FUZZ_LEVEL in the environment names another one.
std::string ShippedLevelPath();

// Makes a new private folder under the temporary folder the working
// directory, so that whatever the game saves during fuzzing lands there.
void EnterScratchFolder();
// Removes everything in the scratch folder, so one input never sees the
// files another one saved.
void ClearScratchFolder();
void WriteFile(const std::string& path, std::string_view bytes);

// Stops the run with a message when a promise of the game is broken.
void Require(bool holds, const char* what);
// The player has a current room, a start room and a weapon.
void RequirePlayablePlayer();
// Save then Load gives the player back as Load arranges him, and Save, Load,
// Save, Load, Save writes the last two files alike (fuzz/SaveRoundTrip.h).
// Nothing to check in a fight, where both are refused.
void RequireSaveRoundTrip();
