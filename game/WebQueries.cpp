// What the web page asks the game between its answers, while the game waits
// for a line: nothing here changes the game. Each answer is JSON in a buffer
// that stays valid until the next question.
#include <emscripten.h>

#include <string>

#include "game/Console.h"
#include "game/FileSystem.h"
#include "game/JsonText.h"
#include "game/Journal.h"
#include "game/Suggestions.h"
#include "game/WebConsole.h"
#include "world/Player.h"

namespace {

std::string answer;

SuggestionContext ContextOfTheRead() {
    SuggestionContext context;
    if (const auto* console = dynamic_cast<const WebConsole*>(&TheConsole())) {
        context.question = console->AsksQuestion();
        context.lastLine = console->LastCommandLine();
    }
    return context;
}

}  // namespace

// The suggestions for the line typed so far, for the read the game waits on:
// at a command prompt the lines Tab would make of it, one per candidate, read
// from the room and the inventory and, for Save and Load, the saves in the
// working folder (game/Suggestions.h tells what else); at Quit's question its
// answers.
extern "C" EMSCRIPTEN_KEEPALIVE const char* quill_suggestions(const char* typed) {
    answer = JsonStrings(PageSuggestions(typed, Player::GetInstance(), ContextOfTheRead()));
    return answer.c_str();
}

// The Save line the saves panel's Save button types: a name no save has yet.
extern "C" EMSCRIPTEN_KEEPALIVE const char* quill_ready_save(const char*) {
    answer = JsonString(ReadySaveLine(Player::GetInstance(), "."));
    return answer.c_str();
}

// What a Load of the save would put down of what the player carries.
extern "C" EMSCRIPTEN_KEEPALIVE const char* quill_load_puts_down(const char* name) {
    answer = JsonStrings(FileSystem::GetInstance().ItemsALoadPutsDown(name));
    return answer.c_str();
}

// Whether a line can be taken back, and whether one taken back can be played
// again: {"undo":bool,"redo":bool}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* quill_undo_state() {
    const Journal& journal = Journal::GetInstance();
    answer = std::string("{\"undo\":") + (journal.CanTakeBack() ? "true" : "false") +
             ",\"redo\":" + (journal.CanPlayAgain() ? "true" : "false") + "}";
    return answer.c_str();
}
