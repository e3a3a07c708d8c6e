#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "game/ScriptedConsole.h"

// Lines typed one after the other, read where they stand; the vector must
// outlive the game's use of them. The benchmarks play through a
// ScriptedConsole that reads from it.
ScriptedConsole::LineSource LinesOf(const std::vector<std::string>& lines);

// What a game wrote, cut where it flushed and where it read a line, so that
// another loop can write the same bytes with the same flushes.
class OutputRecording {
public:
    struct Chunk {
        std::size_t end;  // in bytes
        bool flush;       // the game flushed after these bytes (else it read a line)
    };

    std::string bytes;
    std::vector<Chunk> chunks;
    // readAt[k]: the number of chunks written before the k-th line was asked for.
    std::vector<std::size_t> readAt;

    void NoteFlush();
    void NoteRead();
    // Where the game flushed, in bytes written before.
    std::vector<std::size_t> FlushPoints() const;

    // What the game wrote for the lines [first, last) of its script: from the
    // reading of the first up to the reading of the last.
    std::string OutputOfLines(std::size_t first, std::size_t last) const;

    // Writes the same bytes to the stream, reading each line of the script
    // where the game read it, and flushing where the game flushed.
    void Replay(const std::vector<std::string>& script, std::ostream& out) const;
};

// A stream buffer that keeps everything written to it in a recording.
class RecordingBuffer : public std::streambuf {
public:
    explicit RecordingBuffer(OutputRecording& recordingGiven) : recording(recordingGiven) {}

protected:
    int_type overflow(int_type character) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    OutputRecording& recording;
};

// The same lines, noting in the recording where the game asked for each.
ScriptedConsole::LineSource RecordedLinesOf(const std::vector<std::string>& lines,
                                            OutputRecording& recording);
