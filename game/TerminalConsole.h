#pragma once

#include <optional>
#include <string>

#include "game/CommandHistory.h"
#include "game/StandardConsole.h"

typedef struct editline EditLine;
typedef struct history History;

// The console of a person playing at a terminal: lines are read through
// libedit, so they can be edited with the arrow keys, earlier commands come
// back with Up and Down (kept across games in the history file), and Tab
// completes command words and names; Alt-U takes the last line back and
// Alt-R plays again a line taken back (game/Journal.h). Used only when standard input and
// standard output are both terminals; output, pauses and the end are the
// standard console's.
class TerminalConsole : public StandardConsole {
public:
    TerminalConsole();
    ~TerminalConsole() override;
    TerminalConsole(const TerminalConsole&) = delete;
    TerminalConsole& operator=(const TerminalConsole&) = delete;

    // An answer (the Quit question's): edited like a command, but neither
    // kept in the history nor completed.
    std::optional<std::string> ReadLine() override;
    PromptAnswer ReadCommandLine(const std::string& prompt) override;

private:
    EditLine* editor = nullptr;
    History* editorHistory = nullptr;
    CommandHistory commandHistory;
    // What the editor draws before the line: no line end, which line editors misdraw.
    std::string editorPrompt;
    bool readingCommand = false;
    // What a key asked for instead of the line being edited.
    PromptAnswer::Kind asked = PromptAnswer::Kind::kLine;

    std::optional<std::string> ReadEditedLine();
    static char* Prompt(EditLine* editor);
    static unsigned char Complete(EditLine* editor, int key);
    static unsigned char TakeBack(EditLine* editor, int key);
    static unsigned char PlayAgain(EditLine* editor, int key);
    static unsigned char Ask(EditLine* editor, PromptAnswer::Kind wish);
};
