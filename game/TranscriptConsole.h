#pragma once

#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "game/Console.h"

// A console that plays through another one and also appends to a file
// everything shown and every line typed, for a bug report or a solution.
// Typed lines appear after their prompt, as at a terminal.
class TranscriptConsole : public Console {
public:
    // The file is opened for appending; Open tells whether that worked.
    TranscriptConsole(Console& played, const std::string& path);
    ~TranscriptConsole() override;
    TranscriptConsole(const TranscriptConsole&) = delete;
    TranscriptConsole& operator=(const TranscriptConsole&) = delete;

    bool Open() const { return file.is_open() && file.good(); }

    std::ostream& Out() override { return out; }
    std::ostream& Err() override { return err; }
    std::optional<std::string> ReadLine() override;
    std::optional<std::string> ReadCommandLine(const std::string& prompt) override;
    void Pause(int milliseconds) override;

protected:
    void End(int exitStatus) override;

private:
    class CopyingBuffer;

    Console& played;
    std::ofstream file;
    std::unique_ptr<CopyingBuffer> outBuffer;
    std::unique_ptr<CopyingBuffer> errBuffer;
    std::ostream out;
    std::ostream err;

    std::optional<std::string> Record(std::optional<std::string> line);
};
