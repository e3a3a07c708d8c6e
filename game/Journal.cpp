/*
 * Moves the game back and forth along its record by choosing where the next line comes from. While
 * head is below playBackTo, lines come out of the record with the quiet console installed; after
 * that GoLive puts the real console back, and the player is asked. Taking a line back happens in
 * two steps: TakeBack only notes the target and mutes, and Rewind restores the state at the next
 * AtTurnStart, once the running command has returned. Begin must come first, as nothing is
 * recorded for checkpoints or Loads until started is set.
 */
#include "game/Journal.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <streambuf>

#include "game/Console.h"
#include "world/FileLimit.h"
#include "world/Object.h"
#include "world/Player.h"

namespace {

// Swallows everything written to it while reporting success, so the stream above it never goes
// into a failed state.
class DiscardBuffer : public std::streambuf {
protected:
    int_type overflow(int_type c) override {
        // Hands out the same 256 bytes afresh each time they fill up; not_eof keeps the result
        // from reading as a failure.
        setp(buffer, buffer + sizeof buffer);
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }

private:
    char buffer[256];
};

// What a Load reads of a file: all of it, or nothing for a file it does not
// read at all (none there, or one too large to be read).
std::optional<std::string> BytesOf(std::FILE* file) {
    if (file == nullptr) {
        return std::nullopt;
    }
    struct stat status {};
    // The size is checked before reading, so that an oversized file costs no memory.
    if (fstat(fileno(file), &status) == 0 && status.st_size > kLargestLevel) {
        return std::nullopt;
    }
    std::string bytes;
    char piece[1 << 16];
    for (std::size_t got; (got = std::fread(piece, 1, sizeof piece, file)) > 0;) {
        bytes.append(piece, got);
        // Catches a file whose size was not known beforehand. The bytes kept may run one piece
        // past the limit, so a copy played back is over it too.
        if (bytes.size() > static_cast<std::size_t>(kLargestLevel)) {
            break;
        }
    }
    // The caller hands this same file on to the Load, which must find it at its start.
    std::rewind(file);
    return bytes;
}

// A file holding the bytes, for a Load played back.
OpenFile FileHolding(const std::string& bytes) {
    OpenFile file(std::tmpfile());
    // The flush is part of the check: a short write may only show once the buffered bytes go out.
    // On failure the result is null, as for a file that could not be opened.
    if (file != nullptr &&
        (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size() ||
         std::fflush(file.get()) != 0)) {
        file.reset();
    }
    if (file != nullptr) {
        std::rewind(file.get());
    }
    return file;
}

}  // namespace

// The console while lines are played back: nothing shown, no pause.
class Journal::QuietConsole : public Console {
public:
    explicit QuietConsole(Journal& journalGiven) : journal(journalGiven) {}

    std::ostream& Out() override { return discard; }
    std::ostream& Err() override { return discard; }
    std::optional<std::string> ReadLine() override { return std::nullopt; }
    void Pause(int) override {}
    void ShowStatusLine(const std::string&) override {}

protected:
    void End(int exitStatus) override {
        // Going live first makes TheConsole() the real console again; otherwise the end would be
        // asked of this muted one.
        journal.GoLive();
        TheConsole().EndGame(exitStatus);
    }

private:
    Journal& journal;
    DiscardBuffer buffer;
    std::ostream discard{&buffer};
};

Journal::Journal(Key) : quiet(std::make_unique<QuietConsole>(*this)) {}

Journal::~Journal() {
    // The quiet console dies with the journal, so it must not stay installed.
    if (loud != nullptr) {
        InstallConsole(loud);
    }
}

void Journal::Begin() {
    // Comes first, so that a record dropped while muted still gives the real console back.
    GoLive();
    text.clear();
    ends.clear();
    answers.clear();
    loads.clear();
    checkpoints.clear();
    head = 0;
    loadsRead = 0;
    playBackTo = 0;
    rewinding = false;
    started = true;
    checkpoints.emplace_back(0, 0, Player::GetInstance());
}

void Journal::AtTurnStart() {
    if (rewinding) {
        Rewind();
    } else if (started && head - checkpoints.back().line >= kLinesPerCheckpoint) {
        checkpoints.emplace_back(head, loadsRead, Player::GetInstance());
    }
}

// Loops because two answers yield no line by themselves: a PlayAgain that succeeds raises
// playBackTo, so the next pass plays back, and a refused request asks the player again.
std::optional<std::string> Journal::ReadCommandLine(const std::string& prompt) {
    for (;;) {
        if (head < playBackTo) {
            return PlayBack();
        }
        GoLive();
        PromptAnswer answer = TheConsole().ReadCommandLine(prompt);
        switch (answer.kind) {
            case PromptAnswer::Kind::kLine:
                return Record(std::move(answer.line), false);
            case PromptAnswer::Kind::kEndOfInput:
                TheConsole().EndGame(0);
            case PromptAnswer::Kind::kTakeBack:
                if (TakeBack()) {
                    return std::nullopt;
                }
                break;
            case PromptAnswer::Kind::kPlayAgain:
                PlayAgain();
                break;
        }
    }
}

// An answer is recorded with its flag set, so that it moves together with its command. The end of
// input is not recorded.
std::optional<std::string> Journal::ReadAnswer() {
    if (head < playBackTo) {
        return PlayBack();
    }
    GoLive();
    std::optional<std::string> line = TheConsole().ReadLine();
    if (line) {
        return Record(std::move(*line), true);
    }
    return line;
}

std::string Journal::LineAt(std::size_t line) const {
    std::size_t start = line == 0 ? 0 : ends[line - 1];
    return text.substr(start, ends[line] - start);
}

std::string Journal::PlayBack() {
    std::string line = LineAt(head);
    ++head;
    // Stays set until GoLive, so a Load run by this line finds its recorded bytes.
    playingBack = true;
    KeepScope();
    return line;
}

std::string Journal::Record(std::string line, bool answer) {
    if (head < ends.size()) {
        // A new line: the lines taken back can no longer be played again.
        text.resize(head == 0 ? 0 : ends[head - 1]);
        ends.resize(head);
        answers.resize(head);
        // Loads beyond loadsRead belong to the lines just cut.
        loads.resize(loadsRead);
    }
    text += line;
    ends.push_back(text.size());
    answers.push_back(answer);
    ++head;
    KeepScope();
    return line;
}

// Called as a line is handed out, before the game acts on it.
void Journal::KeepScope() {
    if (started) {
        checkpoints.back().KeepScope(Player::GetInstance());
    }
}

void Journal::KeepDamage(Weapon& weapon) {
    if (started) {
        checkpoints.back().KeepDamage(weapon);
    }
}

OpenFile Journal::OpenSave(const std::string& path) {
    // Lines are played back in order, so counting Loads is enough to match each with its bytes.
    // One recorded as nothing yields null, whatever is on the disk now.
    if (playingBack && loadsRead < loads.size()) {
        const std::optional<std::string>& bytes = loads[loadsRead++];
        return bytes ? FileHolding(*bytes) : nullptr;
    }
    OpenFile file = OpenRegularFile(path);
    if (started) {
        loads.push_back(BytesOf(file.get()));
        ++loadsRead;
    }
    return file;
}

// A command and the answers read while it ran (Quit's question) go back together.
bool Journal::TakeBack() {
    if (!started || head == 0) {
        Out() << "There is nothing to take back." << std::endl;
        return false;
    }
    std::size_t line = head - 1;
    while (line > 0 && answers[line]) {
        --line;
    }
    notice = "Taken back: " + LineAt(line);
    rewindTo = line;
    rewinding = true;
    Mute();
    return true;
}

void Journal::PlayAgain() {
    if (!started || head >= ends.size()) {
        Out() << "There is nothing to play again." << std::endl;
        return;
    }
    // The mirror of TakeBack: with head at 1 before Quit and N, end moves from 2 to 3, so that the
    // question finds its answer in the record.
    std::size_t end = head + 1;
    while (end < ends.size() && answers[end]) {
        ++end;
    }
    notice = "Played again: " + LineAt(head);
    playBackTo = end;
    Mute();
}

void Journal::Rewind() {
    rewinding = false;
    auto after = std::upper_bound(
        checkpoints.begin(), checkpoints.end(), rewindTo,
        [](std::size_t line, const Checkpoint& checkpoint) { return line < checkpoint.line; });
    // Each later checkpoint first, so that a record kept by several ends as the earliest kept it.
    for (auto checkpoint = checkpoints.end(); checkpoint != after;) {
        (--checkpoint)->PutBack();
    }
    checkpoints.erase(after, checkpoints.end());
    Checkpoint& back = checkpoints.back();
    back.PutBack();
    Player::GetInstance() = back.player;
    head = back.line;
    loadsRead = back.load;
    playBackTo = rewindTo;
}

void Journal::Mute() {
    // A second call must not store the quiet console as the loud one.
    if (loud == nullptr) {
        loud = &TheConsole();
        InstallConsole(quiet.get());
    }
}

void Journal::GoLive() {
    playingBack = false;
    if (loud == nullptr) {
        return;
    }
    // The real console goes in before the notice is written, or the notice would be swallowed.
    InstallConsole(loud);
    loud = nullptr;
    if (!notice.empty()) {
        Out() << notice << std::endl;
        notice.clear();
    }
}

std::size_t Journal::Bytes() const {
    // vector<bool> usually packs eight flags to a byte. sizeof does not evaluate loads.front(), so
    // an empty list is fine here.
    std::size_t bytes = sizeof *this + text.capacity() + ends.capacity() * sizeof(std::size_t) +
                        answers.capacity() / 8 + loads.capacity() * sizeof loads.front();
    for (const std::optional<std::string>& load : loads) {
        bytes += load ? load->capacity() : 0;
    }
    for (const Checkpoint& checkpoint : checkpoints) {
        bytes += checkpoint.Bytes();
    }
    return bytes;
}
