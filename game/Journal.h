#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "files/RegularFile.h"
#include "game/Checkpoint.h"
#include "world/Singleton.h"

class Console;
class Weapon;

// The record of this game: every line read since the start (at the command
// prompts and the Quit question) and the bytes each Load read. The game has
// no chance in it, so that record is where the game stands, and the journal
// can take lines back, one command at a time to the start of the game, and
// play them again until a new line is typed.
//
// A line is taken back by going back to the last checkpoint before it (a
// turn's start, kept every kLinesPerCheckpoint lines, game/Checkpoint.h) and
// playing the lines from there to it again with the output muted: the game
// then stands exactly where it stood before that line. Played back, a Load
// reads the bytes it read the first time, and a Save writes nothing: what
// Saves wrote stays written.
//
// A console asks for it as the answer to a command prompt
// (PromptAnswer::Kind::kTakeBack or kPlayAgain, game/Console.h); the game
// says in one line what it took back or played again and asks again.
class Journal : public Singleton<Journal> {
public:
    explicit Journal(Key);
    ~Journal();

    // The lines between two checkpoints, at the least: a line is taken back
    // by playing at most that many again (more only inside a long fight,
    // which is one turn).
    static constexpr std::size_t kLinesPerCheckpoint = 16;

    // A new record; the game stands at the top of its main loop.
    void Begin();
    // At the top of the main loop: goes back where a line was taken back, or
    // keeps a checkpoint when it is time for one.
    void AtTurnStart();
    // From a line taken back until the game is back at the top of its main
    // loop: whatever called for a line returns at once.
    bool Rewinding() const { return rewinding; }

    // A line at a command prompt; nothing when a line was taken back.
    std::optional<std::string> ReadCommandLine(const std::string& prompt);
    // The answer to a question (the Quit question's); nothing at the end of input.
    std::optional<std::string> ReadAnswer();

    // Whether the line now running is played back from the record.
    bool PlayingBack() const { return playingBack; }
    // The save file a Load reads, as it was the first time this line ran;
    // nothing when there was none.
    OpenFile OpenSave(const std::string& path);
    // Before a Load changes the damage of a weapon.
    void KeepDamage(Weapon& weapon);

    bool CanTakeBack() const { return head > 0; }
    bool CanPlayAgain() const { return head < ends.size(); }
    // The lines read so far (taken-back lines not counted).
    std::size_t LinesRead() const { return head; }
    // The memory the record keeps, roughly, in bytes.
    std::size_t Bytes() const;

private:
    class QuietConsole;

    // The lines, one after another in one text, each ending at its end.
    std::string text;
    std::vector<std::size_t> ends;
    // Whether each line was an answer to a question rather than a command.
    std::vector<bool> answers;
    // The bytes of each Load, nothing for a file that could not be opened.
    std::vector<std::optional<std::string>> loads;
    std::vector<Checkpoint> checkpoints;
    bool started = false;
    // The lines and Loads the game has read; those after them can be played again.
    std::size_t head = 0;
    std::size_t loadsRead = 0;
    // Lines to play back, muted, before the next one is asked of the player.
    std::size_t playBackTo = 0;
    bool playingBack = false;
    bool rewinding = false;
    std::size_t rewindTo = 0;
    // What the game says once it stands where the player asked.
    std::string notice;
    std::unique_ptr<QuietConsole> quiet;
    Console* loud = nullptr;

    std::string LineAt(std::size_t line) const;
    std::string PlayBack();
    std::string Record(std::string line, bool answer);
    void KeepScope();
    bool TakeBack();
    void PlayAgain();
    void Rewind();
    void Mute();
    void GoLive();
};
