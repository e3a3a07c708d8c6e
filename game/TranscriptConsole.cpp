#include "game/TranscriptConsole.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <streambuf>

namespace {

// write(2) that never raises SIGPIPE: a reader that went away must not end
// the game. SIGPIPE is held back for the write, and the one this write
// raised is taken away before it is let through again; one that was already
// pending stays pending.
ssize_t WriteWithoutSigpipe(int descriptor, const char* data, std::size_t size) {
    sigset_t pipeSignal;
    sigset_t before;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &before);
    sigset_t pending;
    sigpending(&pending);
    bool alreadyPending = sigismember(&pending, SIGPIPE) == 1;
    ssize_t written = write(descriptor, data, size);
    int error = errno;
    if (written < 0 && error == EPIPE && !alreadyPending) {
        const timespec noWait{};
        while (sigtimedwait(&pipeSignal, nullptr, &noWait) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    errno = error;
    return written;
}

}  // namespace

// The file: written in pieces of a few KiB, and at each flush; the first
// failed write closes it for good and tells the player why.
class TranscriptConsole::TranscriptFile {
public:
    TranscriptFile(const std::string& pathGiven, std::ostream& errorsGiven)
        : path(pathGiven), errors(errorsGiven) {
        // Without O_NONBLOCK, opening a FIFO that no one reads waits for a reader.
        descriptor =
            open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC, 0666);
        if (descriptor < 0) {
            struct stat status {};
            opening = errno == ENXIO && stat(path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode)
                          ? Opening::NoReader
                          : Opening::Failed;
            return;
        }
        // Once open, a slow reader is waited for, as by any program writing to a pipe.
        int flags = fcntl(descriptor, F_GETFL);
        if (flags == -1 || fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) == -1) {
            close(descriptor);
            descriptor = -1;
            opening = Opening::Failed;
        }
    }

    ~TranscriptFile() {
        Flush();
        if (descriptor >= 0) {
            close(descriptor);
        }
    }

    TranscriptFile(const TranscriptFile&) = delete;
    TranscriptFile& operator=(const TranscriptFile&) = delete;

    Opening HowOpened() const { return opening; }

    void Write(const char* text, std::size_t size) {
        if (descriptor < 0) {
            return;
        }
        pending.append(text, size);
        if (pending.size() >= kPieceBytes) {
            Flush();
        }
    }

    void Write(const std::string& text) { Write(text.data(), text.size()); }

    void Flush() {
        std::size_t done = 0;
        while (descriptor >= 0 && done < pending.size()) {
            ssize_t written =
                WriteWithoutSigpipe(descriptor, pending.data() + done, pending.size() - done);
            if (written > 0) {
                done += static_cast<std::size_t>(written);
            } else if (written < 0 && errno == EINTR) {
                continue;
            } else {
                Stop(written < 0 ? errno : ENOSPC);
            }
        }
        pending.clear();
    }

private:
    static constexpr std::size_t kPieceBytes = 8192;

    std::string path;
    std::ostream& errors;
    int descriptor = -1;
    Opening opening = Opening::Opened;
    std::string pending;

    void Stop(int error) {
        close(descriptor);
        descriptor = -1;
        errors << "quillandrine: the transcript " << path << " stopped: " << std::strerror(error)
               << "; the game goes on without it" << std::endl;
    }
};

// Writes everything to the played console's stream and to the file, in the
// order it comes; flushing one flushes both, so the file keeps up with the screen.
class TranscriptConsole::CopyingBuffer : public std::streambuf {
public:
    CopyingBuffer(std::ostream& shownGiven, TranscriptFile& fileGiven)
        : shown(shownGiven), file(fileGiven) {}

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
        file.Write(text, static_cast<std::size_t>(count));
        return shown ? count : 0;
    }

    int sync() override {
        shown.flush();
        file.Flush();
        return shown ? 0 : -1;
    }

private:
    std::ostream& shown;
    TranscriptFile& file;
};

TranscriptConsole::TranscriptConsole(Console& playedGiven, const std::string& path)
    : played(playedGiven),
      file(std::make_unique<TranscriptFile>(path, playedGiven.Err())),
      outBuffer(std::make_unique<CopyingBuffer>(playedGiven.Out(), *file)),
      errBuffer(std::make_unique<CopyingBuffer>(playedGiven.Err(), *file)),
      out(outBuffer.get()),
      err(errBuffer.get()) {}

TranscriptConsole::~TranscriptConsole() {
    out.flush();
    err.flush();
}

TranscriptConsole::Opening TranscriptConsole::HowOpened() const {
    return file->HowOpened();
}

std::optional<std::string> TranscriptConsole::ReadLine() {
    out.flush();
    return Record(played.ReadLine());
}

PromptAnswer TranscriptConsole::ReadCommandLine(const std::string& prompt) {
    // The played console shows the prompt its own way (a terminal's editor
    // draws part of it); the file gets it as text. A key that takes a line
    // back or plays one again leaves the line empty, as the screen does; what
    // the game says of it follows.
    out.flush();
    file->Write(prompt);
    PromptAnswer answer = played.ReadCommandLine(prompt);
    Record(answer.kind == PromptAnswer::Kind::kLine ? std::optional(answer.line) : std::nullopt);
    return answer;
}

std::optional<std::string> TranscriptConsole::Record(std::optional<std::string> line) {
    // At the end of input the file still ends its last line, so that the
    // next game appended to it starts on a line of its own.
    file->Write(line ? *line : "");
    file->Write("\n", 1);
    file->Flush();
    return line;
}

void TranscriptConsole::Pause(int milliseconds) {
    out.flush();
    played.Pause(milliseconds);
}

void TranscriptConsole::End(int exitStatus) {
    out.flush();
    err.flush();
    file->Flush();
    played.EndGame(exitStatus);
}
