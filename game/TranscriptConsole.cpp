#include "game/TranscriptConsole.h"

#include <streambuf>

// Writes everything to the played console's stream and to the file, in the
// order it comes; flushing one flushes both, so the file keeps up with the screen.
class TranscriptConsole::CopyingBuffer : public std::streambuf {
public:
    CopyingBuffer(std::ostream& shown, std::ostream& file) : shown(shown), file(file) {}

protected:
    int_type overflow(int_type character) override {
        if (traits_type::eq_int_type(character, traits_type::eof())) {
            return traits_type::not_eof(character);
        }
        char text = traits_type::to_char_type(character);
        return xsputn(&text, 1) == 1 ? character : traits_type::eof();
    }

    std::streamsize xsputn(const char* text, std::streamsize count) override {
        shown.write(text, count);
        file.write(text, count);
        return shown ? count : 0;
    }

    int sync() override {
        shown.flush();
        file.flush();
        return shown ? 0 : -1;
    }

private:
    std::ostream& shown;
    std::ostream& file;
};

TranscriptConsole::TranscriptConsole(Console& played, const std::string& path)
    : played(played),
      file(path, std::ios::app | std::ios::binary),
      outBuffer(std::make_unique<CopyingBuffer>(played.Out(), file)),
      errBuffer(std::make_unique<CopyingBuffer>(played.Err(), file)),
      out(outBuffer.get()),
      err(errBuffer.get()) {}

TranscriptConsole::~TranscriptConsole() {
    out.flush();
    err.flush();
}

std::optional<std::string> TranscriptConsole::ReadLine() {
    out.flush();
    return Record(played.ReadLine());
}

std::optional<std::string> TranscriptConsole::ReadCommandLine(const std::string& prompt) {
    // The played console shows the prompt its own way (a terminal's editor
    // draws part of it); the file gets it as text.
    out.flush();
    file << prompt;
    return Record(played.ReadCommandLine(prompt));
}

std::optional<std::string> TranscriptConsole::Record(std::optional<std::string> line) {
    // At the end of input the file still ends its last line, so that the
    // next game appended to it starts on a line of its own.
    file << (line ? *line : "") << '\n' << std::flush;
    return line;
}

void TranscriptConsole::Pause(int milliseconds) {
    out.flush();
    played.Pause(milliseconds);
}

void TranscriptConsole::End(int exitStatus) {
    out.flush();
    err.flush();
    file.flush();
    played.EndGame(exitStatus);
}
