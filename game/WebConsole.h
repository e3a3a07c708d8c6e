#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "game/Console.h"

// The console of the web edition: what the game prints goes to the page,
// typed lines come from the page's input, pauses wait without freezing the
// page, and the end of the game hands the page over to its "New game". Every
// wait suspends the game (Asyncify) until the page answers, so the page runs
// on between the game's reads; the page never calls into the game while it
// waits, it answers the read instead (a line, or a line to complete).
class WebConsole : public Console {
public:
    WebConsole();
    ~WebConsole() override;
    WebConsole(const WebConsole&) = delete;
    WebConsole& operator=(const WebConsole&) = delete;

    // Start-up is over and the level was accepted; the game begins.
    void Started();

    std::ostream& Out() override { return out; }
    std::ostream& Err() override { return err; }
    std::optional<std::string> ReadLine() override;
    PromptAnswer ReadCommandLine(const std::string& prompt) override;
    void Pause(int milliseconds) override;
    void LoadOpened(std::FILE* save) override;
    void ShowStatusLine(const std::string& line) override;
    void StoryEnded() override;

protected:
    [[noreturn]] void End(int exitStatus) override;

private:
    class PageBuffer;
    // The kinds of the page's answers to a read.
    enum class Answer : char;

    std::unique_ptr<PageBuffer> outBuffer;
    std::unique_ptr<PageBuffer> errBuffer;
    std::ostream out;
    std::ostream err;
    bool started = false;
    std::string reportedStatus;
    std::optional<std::string> reportedRoom;

    void ReportChanges();
    void SaveForThePage();
    void ShowCompletion(const std::string& line, bool command);

    // An answer from the page after the prompt; command lines may be
    // completed on the way.
    PromptAnswer Read(const std::string& prompt, bool command);
    // The line the game takes, echoed to the page.
    PromptAnswer Typed(const std::string& prompt, std::string line);
    // The page's wish to take back a line or play one again, told to the page.
    PromptAnswer Asked(Answer wish);
    void Flush();
};
