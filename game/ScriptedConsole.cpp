/*
 * Runs the game without a terminal: input comes from a list of lines or a callback, and output can
 * carry marks for echoed lines, pauses and the exit. Ending the game throws GameEnded, so control
 * returns to whoever started it.
 */
#include "game/ScriptedConsole.h"

#include "game/TypedLine.h"

ScriptedConsole::ScriptedConsole(std::vector<std::string> lines)
    : script(std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end())) {}

ScriptedConsole::ScriptedConsole(LineSource sourceGiven) : source(std::move(sourceGiven)) {}

// Leaves the output as the game's own text, and stops noting pauses as well.
void ScriptedConsole::MarkNothing() {
    echoInput = false;
    showExit = false;
    showPauses = false;
    recordPauses = false;
}

std::string ScriptedConsole::TakeOutput() {
    std::string output = captured.str();
    // Emptied on each call, so the next one returns only what was written since.
    captured.str("");
    return output;
}

std::optional<std::string> ScriptedConsole::NextScriptedLine() {
    if (script.empty()) {
        return std::nullopt;
    }
    std::string line = std::move(script.front());
    script.pop_front();
    return line;
}

std::optional<std::string> ScriptedConsole::ReadLine() {
    // A source, when set, is used instead of the script. Nothing from either means the end of
    // input.
    std::optional<std::string> line = source ? source() : NextScriptedLine();
    if (line) {
        line = CleanTypedLine(std::move(*line));
    }
    // Echoed after cleaning, so the output shows the line as the game receives it.
    if (line && echoInput) {
        *out << *line << '\n';
    }
    return line;
}

PromptAnswer ScriptedConsole::ReadCommandLine(const std::string& prompt) {
    PromptAnswer answer = Console::ReadCommandLine(prompt);
    // Marks count only at a command prompt; a line read as an answer through ReadLine stays plain
    // text.
    if (keysAsMarks && answer.kind == PromptAnswer::Kind::kLine) {
        if (answer.line == kTakeBackMark) {
            return PromptAnswer::Asking(PromptAnswer::Kind::kTakeBack);
        }
        if (answer.line == kPlayAgainMark) {
            return PromptAnswer::Asking(PromptAnswer::Kind::kPlayAgain);
        }
    }
    return answer;
}

void ScriptedConsole::Pause(int milliseconds) {
    if (recordPauses) {
        pauses.push_back(milliseconds);
    }
    if (showPauses) {
        *out << "{pause " << milliseconds << " ms}\n";
    }
}

void ScriptedConsole::End(int exitStatus) {
    if (showExit) {
        *out << "{exit " << exitStatus << "}\n";
    }
    // Flushed before the throw, as nothing after it runs.
    out->flush();
    throw GameEnded{exitStatus};
}

ScriptedConsole::DiscardBuffer::int_type ScriptedConsole::DiscardBuffer::overflow(int_type c) {
    // Reuses the one buffer and drops what it held; not_eof reports success even then.
    setp(buffer, buffer + sizeof buffer);
    return traits_type::not_eof(c);
}
