// What the web page asks the game between its answers, while the game waits
// for a line: nothing here changes the game. Each answer is JSON in a buffer
// that stays valid until the next question.
#include <emscripten.h>

#include <string>

#include "game/Completion.h"
#include "game/JsonText.h"
#include "game/Journal.h"
#include "game/Suggestions.h"
#include "world/Player.h"

namespace {

std::string answer;

}  // namespace

// The suggestions for the line typed so far: the lines Tab would make of it,
// one per candidate, read from the room and the inventory and, for Save and
// Load, the saves in the working folder.
extern "C" EMSCRIPTEN_KEEPALIVE const char* quill_suggestions(const char* typed) {
    std::string line(typed);
    answer = JsonStrings(SuggestedLines(CompleteLine(line, Player::GetInstance(), "."), line));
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
