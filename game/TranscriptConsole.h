#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "game/Console.h"

// A console that plays through another one and also appends to a file
// everything shown and every line typed, for a bug report or a solution.
// Typed lines appear after their prompt, as at a terminal.
//
// The file never holds the game up nor ends it: it is opened without
// waiting, and when a write to it fails (its reader gone, a full disk, a
// file-size limit) the played console's standard error says once that the
// transcript stopped and why, and the game goes on without it.
class TranscriptConsole : public Console {
public:
    enum class Opening {
        Opened,
        // A FIFO that no program reads: writing to it would wait for ever.
        NoReader,
        Failed,
    };

    // The file is opened for appending; Open and HowOpened tell how that went.
    TranscriptConsole(Console& playedGiven, const std::string& path);
    ~TranscriptConsole() override;
    TranscriptConsole(const TranscriptConsole&) = delete;
    TranscriptConsole& operator=(const TranscriptConsole&) = delete;

    bool Open() const { return HowOpened() == Opening::Opened; }
    Opening HowOpened() const;

    std::ostream& Out() override { return out; }
    std::ostream& Err() override { return err; }
    std::optional<std::string> ReadLine() override;
    PromptAnswer ReadCommandLine(const std::string& prompt) override;
    void Pause(int milliseconds) override;

protected:
    void End(int exitStatus) override;

private:
    class TranscriptFile;
    class CopyingBuffer;

    Console& played;
    std::unique_ptr<TranscriptFile> file;
    std::unique_ptr<CopyingBuffer> outBuffer;
    std::unique_ptr<CopyingBuffer> errBuffer;
    std::ostream out;
    std::ostream err;

    std::optional<std::string> Record(std::optional<std::string> line);
};
