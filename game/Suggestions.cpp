/*
 * Builds whole input lines to offer the player. PageSuggestions turns the completions of the typed
 * text into lines through SuggestedLines, then moves up to two stronger guesses to the front: a
 * ready save name, and the last line respelled by ValidFormOf. ValidFormOf compares words with
 * letter case and extra blanks set aside, and answers in the spelling of the command table or of
 * the completion candidates. Nothing is kept here between calls; commands come from the shared
 * Parser, and save names are checked against the folder each time.
 */
#include "game/Suggestions.h"

#include <algorithm>
#include <system_error>

#include "game/Parser.h"
#include "game/TypedLine.h"
#include "world/Player.h"
#include "world/Room.h"

namespace {

using C = Parser::Completes;

std::vector<std::string> WordsOf(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    for (char c : line) {
        if (c == ' ' || c == '\t') {
            if (!word.empty()) {
                words.push_back(std::move(word));
            }
            // The moved-from word holds an unspecified value, so it is cleared before the next one
            // is gathered.
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) {
        words.push_back(std::move(word));
    }
    return words;
}

std::string Joined(const std::vector<std::string>& words, std::size_t from = 0) {
    std::string line;
    for (std::size_t i = from; i < words.size(); ++i) {
        line += (i == from ? "" : " ") + words[i];
    }
    return line;
}

// Letter case aside (ASCII letters; other bytes must be the same).
bool SameButCase(const std::string& a, const std::string& b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

const Parser::Command* CommandLike(const std::string& word) {
    for (const Parser::Command& command : Parser::GetInstance().Commands()) {
        if (SameButCase(command.word, word)) {
            return &command;
        }
    }
    return nullptr;
}

// A command whose argument is not one of the names of the game: any text the
// player chooses is taken as it is.
bool TakesFreeArgument(const Parser::Command& command, bool inFight) {
    return command.completes == C::kNothing || command.completes == C::kSaveFiles ||
           (command.completes == C::kHelpWord && !inFight);
}

bool IsSave(const std::string& verb) {
    const Parser::Command* command = Parser::GetInstance().FindCommand(verb);
    return command != nullptr && command->handler == &Parser::Save;
}

// The room's name as a file name: no folders, no hidden file.
std::string FileNameOf(std::string_view name) {
    std::string plain;
    for (char c : name) {
        // The cast keeps bytes from 0x80 up, which a signed char would make negative and so below
        // 0x20: accented letters in UTF-8 survive.
        bool control = static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
        if (!control && c != '/' && c != '\\') {
            plain += c;
        }
    }
    plain = Joined(WordsOf(plain));
    // For an empty name or one of dots alone the search gives npos, so everything is erased and
    // "save" takes its place.
    plain.erase(0, plain.find_first_not_of('.'));
    return plain.empty() ? "save" : plain;
}

// Removing equal lines first makes this a move rather than a second copy. The line must not refer
// to an element of the vector, which the removal could overwrite.
void PutFirst(std::vector<std::string>& lines, const std::string& line) {
    lines.erase(std::remove(lines.begin(), lines.end(), line), lines.end());
    lines.insert(lines.begin(), line);
}

}  // namespace

std::vector<std::string> SuggestedLines(const Completion& completion, const std::string& typed) {
    std::vector<std::string> lines;
    lines.reserve(completion.candidates.size());
    for (const std::string& candidate : completion.candidates) {
        // Narrowed to one candidate, the completion yields that candidate's own ending rather than
        // what all of them share.
        Completion alone = completion;
        alone.candidates = {candidate};
        std::string line = typed + CompletionText(alone, typed);
        const Parser::Command* command = Parser::GetInstance().FindCommand(candidate);
        if (completion.commandWord && completion.inFight && command != nullptr &&
            command->completes == C::kHelpWord) {
            line += Parser::kHelpMeWord;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::optional<std::string> ValidFormOf(const std::string& line, const Player& player,
                                       const std::filesystem::path& folder) {
    std::vector<std::string> words = WordsOf(line);
    const Parser::Command* command = words.empty() ? nullptr : CommandLike(words.front());
    bool inFight = player.inCombat;
    if (command == nullptr || (command->refusedInFight && inFight)) {
        return std::nullopt;
    }
    std::string start = std::string(command->word) + " ";
    std::string argument = Joined(words, 1);
    // In a fight no command is returned without an argument: help gains its word and the others
    // give nothing, even those that work alone.
    if (argument.empty()) {
        if (inFight && command->completes == C::kHelpWord) {
            return start + Parser::kHelpMeWord;
        }
        return command->worksAlone && !inFight ? std::optional(std::string(command->word))
                                               : std::nullopt;
    }
    // Known names are tried before free text, so a save typed in other letter case gets the
    // spelling of the existing file.
    for (const std::string& name : CompleteLine(start, player, folder).candidates) {
        if (SameButCase(Joined(WordsOf(name)), argument)) {
            return start + name;
        }
    }
    if (TakesFreeArgument(*command, inFight)) {
        return start + argument;
    }
    return std::nullopt;
}

std::string ReadySaveName(const Player& player, const std::filesystem::path& folder) {
    // Without a room the name falls back to "save", so "save 1.xml" is tried first.
    std::string room = FileNameOf(player.currentRoom ? player.currentRoom->name : "");
    std::string name;
    std::error_code error;
    for (int number = 1;; ++number) {
        name = room + " " + std::to_string(number) + ".xml";
        // With the error code given, a failed check returns false instead of throwing, and the
        // number being tried is then used. The search ends at 100000 in any case.
        if (!std::filesystem::exists(folder / name, error) || number == 100000) {
            return name;
        }
    }
}

std::string ReadySaveLine(const Player& player, const std::filesystem::path& folder) {
    std::string name = ReadySaveName(player, folder);
    // Found by handler, so the line follows whatever word the table gives the command.
    for (const Parser::Command& command : Parser::GetInstance().Commands()) {
        if (command.handler == &Parser::Save) {
            return std::string(command.word) + " " + name;
        }
    }
    return name;
}

std::vector<std::string> PageSuggestions(const std::string& typed, const Player& player,
                                         const SuggestionContext& context) {
    std::vector<std::string> lines;
    if (context.question) {
        for (const char* answer : {Parser::kQuitYes, Parser::kQuitNo}) {
            if (std::string_view(answer).starts_with(typed)) {
                lines.emplace_back(answer);
            }
        }
        return lines;
    }
    Completion completion = CompleteLine(typed, player, context.folder);
    lines = SuggestedLines(completion, typed);
    std::string begun = typed.substr(completion.start);
    if (!completion.commandWord && !completion.inFight && IsSave(SplitTypedLine(typed).verb)) {
        std::string ready = ReadySaveName(player, context.folder);
        if (ready.starts_with(begun)) {
            // Only the missing end is added: with "Car" begun and "Cargo Hold 2.xml" ready, "go
            // Hold 2.xml" is appended to the typed text.
            PutFirst(lines, typed + ready.substr(begun.size()));
        }
    }
    std::optional<std::string> valid = ValidFormOf(context.lastLine, player, context.folder);
    // Placed after the ready save name, so the corrected line stands above it. It must begin with
    // the typed text exactly, and is left out when the last line already had that form.
    if (valid && *valid != context.lastLine && valid->starts_with(typed)) {
        PutFirst(lines, *valid);
    }
    return lines;
}
