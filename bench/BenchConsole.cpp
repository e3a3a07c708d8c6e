/*
 * Feeds scripted lines to a game and records its output as one string of bytes plus the cuts where
 * it flushed or asked for a line. RecordingBuffer appends the bytes and turns a flush into
 * NoteFlush, while the source made by RecordedLinesOf calls NoteRead on the same recording.
 * OutputOfLines and Replay later find their way through the bytes by those cuts alone.
 */
#include "bench/BenchConsole.h"

#include <benchmark/benchmark.h>

ScriptedConsole::LineSource LinesOf(const std::vector<std::string>& lines) {
    // The position lives in the closure, so each call of LinesOf starts again at the first line;
    // once the script is used up, the source keeps giving nullopt.
    return [&lines, next = std::size_t{0}]() mutable -> std::optional<std::string> {
        if (next == lines.size()) {
            return std::nullopt;
        }
        return lines[next++];
    };
}

ScriptedConsole::LineSource RecordedLinesOf(const std::vector<std::string>& lines,
                                            OutputRecording& recording) {
    return [&recording, read = LinesOf(lines)]() {
        recording.NoteRead();
        return read();
    };
}

void OutputRecording::NoteFlush() {
    // A flush with no new bytes still adds an empty chunk, so that Replay repeats it.
    chunks.push_back({bytes.size(), true});
}

void OutputRecording::NoteRead() {
    // After a flush at byte 10, a read at byte 14 adds {14, false}, but a read still at byte 10
    // adds nothing.
    if (chunks.empty() ? !bytes.empty() : chunks.back().end != bytes.size()) {
        chunks.push_back({bytes.size(), false});
    }
    readAt.push_back(chunks.size());
}

std::vector<std::size_t> OutputRecording::FlushPoints() const {
    std::vector<std::size_t> points;
    for (const Chunk& chunk : chunks) {
        if (chunk.flush) {
            points.push_back(chunk.end);
        }
    }
    return points;
}

std::string OutputRecording::OutputOfLines(std::size_t first, std::size_t last) const {
    auto offsetAt = [&](std::size_t read) -> std::size_t {
        if (read >= readAt.size()) {
            return bytes.size();
        }
        return readAt[read] == 0 ? 0 : chunks[readAt[read] - 1].end;
    };
    std::size_t start = offsetAt(first);
    return bytes.substr(start, offsetAt(last) - start);
}

void OutputRecording::Replay(const std::vector<std::string>& script, std::ostream& out) const {
    std::size_t chunk = 0;
    std::size_t start = 0;
    auto writeUpTo = [&](std::size_t lastChunk) {
        for (; chunk < lastChunk; ++chunk) {
            out.write(bytes.data() + start,
                      static_cast<std::streamsize>(chunks[chunk].end - start));
            start = chunks[chunk].end;
            if (chunks[chunk].flush) {
                out.flush();
            }
        }
    };
    for (std::size_t read = 0; read < readAt.size(); ++read) {
        writeUpTo(readAt[read]);
        // The game's last read finds the end of the script.
        std::optional<std::string> line;
        if (read < script.size()) {
            line = script[read];
        }
        benchmark::DoNotOptimize(line);
    }
    writeUpTo(chunks.size());
    // Bytes the game wrote after its last flush and read.
    out.write(bytes.data() + start, static_cast<std::streamsize>(bytes.size() - start));
}

RecordingBuffer::int_type RecordingBuffer::overflow(int_type character) {
    // An eof character carries no byte to store; not_eof then returns a value that tells the
    // stream the call succeeded.
    if (!traits_type::eq_int_type(character, traits_type::eof())) {
        recording.bytes.push_back(traits_type::to_char_type(character));
    }
    return traits_type::not_eof(character);
}

std::streamsize RecordingBuffer::xsputn(const char* text, std::streamsize count) {
    recording.bytes.append(text, static_cast<std::size_t>(count));
    return count;
}

int RecordingBuffer::sync() {
    recording.NoteFlush();
    return 0;
}
