#include "game/TerminalConsole.h"

#include <histedit.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "game/Completion.h"
#include "game/TypedLine.h"
#include "world/Player.h"

TerminalConsole::TerminalConsole()
    : commandHistory(HistoryFilePath(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"))) {
    // The editor reads and shows characters in the player's own encoding.
    std::setlocale(LC_CTYPE, "");
    editor = el_init("quillandrine", stdin, stdout, stderr);
    editorHistory = history_init();
    HistEvent event;
    history(editorHistory, &event, H_SETSIZE, static_cast<int>(CommandHistory::kMaxLines));
    for (const std::string& line : commandHistory.Lines()) {
        history(editorHistory, &event, H_ENTER, line.c_str());
    }
    el_set(editor, EL_CLIENTDATA, this);
    el_set(editor, EL_EDITOR, "emacs");
    // The editor puts the terminal back in order when the game is stopped or suspended.
    el_set(editor, EL_SIGNAL, 1);
    el_set(editor, EL_PROMPT, &TerminalConsole::Prompt);
    el_set(editor, EL_HIST, history, editorHistory);
    // The wide form keeps these texts; the narrow one copies them and never frees the copies.
    el_wset(editor, EL_ADDFN, L"quill-complete", L"Complete a command word or a name",
            &TerminalConsole::Complete);
    el_set(editor, EL_BIND, "^I", "quill-complete", nullptr);
    // Alt sends Escape before the letter, as in the classic interpreters.
    el_wset(editor, EL_ADDFN, L"quill-take-back", L"Take back the last line",
            &TerminalConsole::TakeBack);
    el_wset(editor, EL_ADDFN, L"quill-play-again", L"Play again a line taken back",
            &TerminalConsole::PlayAgain);
    el_set(editor, EL_BIND, "\\eu", "quill-take-back", nullptr);
    el_set(editor, EL_BIND, "\\er", "quill-play-again", nullptr);
}

TerminalConsole::~TerminalConsole() {
    el_end(editor);
    history_end(editorHistory);
}

std::optional<std::string> TerminalConsole::ReadLine() {
    editorPrompt.clear();
    readingCommand = false;
    return ReadEditedLine();
}

PromptAnswer TerminalConsole::ReadCommandLine(const std::string& prompt) {
    std::size_t lineEnd = prompt.rfind('\n');
    std::size_t promptStart = lineEnd == std::string::npos ? 0 : lineEnd + 1;
    std::cout << prompt.substr(0, promptStart) << std::flush;
    editorPrompt = prompt.substr(promptStart);
    readingCommand = true;
    asked = PromptAnswer::Kind::kLine;
    std::optional<std::string> line = ReadEditedLine();
    readingCommand = false;
    if (line && asked != PromptAnswer::Kind::kLine) {
        // The editor leaves the cursor on the prompt's line; what the game says next starts below.
        std::cout << std::endl;
        return PromptAnswer::Asking(asked);
    }
    if (line && commandHistory.Add(*line)) {
        HistEvent event;
        history(editorHistory, &event, H_ENTER, line->c_str());
    }
    return PromptAnswer::Of(std::move(line));
}

std::optional<std::string> TerminalConsole::ReadEditedLine() {
    std::cout.flush();
    for (;;) {
        int count = 0;
        const char* line = el_gets(editor, &count);
        if (line == nullptr) {
            // A signal the editor does not take care of interrupts the read; anything
            // else (Ctrl-D on an empty line, a closed terminal) ends the input.
            if (count == -1 && errno == EINTR) {
                continue;
            }
            // The editor shows the Ctrl-D; whatever comes next starts on a line of its own.
            std::cout << std::endl;
            return std::nullopt;
        }
        std::string text(line);
        if (!text.empty() && text.back() == '\n') {
            text.pop_back();
        }
        return CleanTypedLine(std::move(text));
    }
}

char* TerminalConsole::Prompt(EditLine* editor) {
    void* console = nullptr;
    el_get(editor, EL_CLIENTDATA, &console);
    return static_cast<TerminalConsole*>(console)->editorPrompt.data();
}

unsigned char TerminalConsole::Complete(EditLine* editor, int) {
    void* data = nullptr;
    el_get(editor, EL_CLIENTDATA, &data);
    const TerminalConsole& console = *static_cast<TerminalConsole*>(data);
    if (!console.readingCommand) {
        return CC_ERROR;
    }
    const LineInfo* line = el_line(editor);
    std::string typed(line->buffer, line->cursor);
    Completion completion = CompleteLine(typed, Player::GetInstance(), ".");
    if (completion.candidates.empty()) {
        return CC_ERROR;
    }
    std::string text = CompletionText(completion, typed);
    if (!text.empty()) {
        el_insertstr(editor, text.c_str());
        return CC_REFRESH;
    }
    if (completion.candidates.size() == 1) {
        return CC_NORM;
    }
    // Nothing more is common to them: show them all under the line, which
    // the editor then draws again; through standard output's stream, which
    // shows a file name's control characters as stand-ins at a terminal.
    std::cout << '\n';
    for (const std::string& candidate : completion.candidates) {
        std::cout << candidate << '\n';
    }
    std::cout.flush();
    return CC_REDISPLAY;
}

unsigned char TerminalConsole::TakeBack(EditLine* editor, int) {
    return Ask(editor, PromptAnswer::Kind::kTakeBack);
}

unsigned char TerminalConsole::PlayAgain(EditLine* editor, int) {
    return Ask(editor, PromptAnswer::Kind::kPlayAgain);
}

// Ends the read as Enter would, the line being edited dropped: only a command
// prompt takes lines back, not a question's answer.
unsigned char TerminalConsole::Ask(EditLine* editor, PromptAnswer::Kind wish) {
    void* data = nullptr;
    el_get(editor, EL_CLIENTDATA, &data);
    auto& console = *static_cast<TerminalConsole*>(data);
    if (!console.readingCommand) {
        return CC_ERROR;
    }
    console.asked = wish;
    // The editor hands over no line at all when its text is empty, which
    // would read as the end of input: the line ends as Enter ends it.
    const LineInfo* line = el_line(editor);
    el_cursor(editor, static_cast<int>(line->lastchar - line->cursor));
    el_insertstr(editor, "\n");
    return CC_NEWLINE;
}
