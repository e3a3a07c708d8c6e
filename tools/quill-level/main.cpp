// quill-level: checks, plays through and maps a level file.
#include <unistd.h>

#include <iostream>

#include "game/VisibleText.h"
#include "tools/quill-level/QuillLevel.h"

namespace {

// A level's names reach the messages and the map as they are: at a
// terminal, its control characters are shown as the game shows them, so that
// none of them gives the terminal an order.
void ShowControlCharactersAtTerminals() {
    // Never destroyed: the streams are flushed once more as the process ends.
    if (isatty(STDOUT_FILENO) != 0) {
        static auto* shownOut = new VisibleTextBuffer(std::cout.rdbuf());
        std::cout.rdbuf(shownOut);
    }
    if (isatty(STDERR_FILENO) != 0) {
        static auto* shownErr = new VisibleTextBuffer(std::cerr.rdbuf());
        std::cerr.rdbuf(shownErr);
    }
}

}  // namespace

int main(int argc, char** argv) {
    ShowControlCharactersAtTerminals();
    int status = RunQuillLevel({argv + 1, argv + argc}, std::cout, std::cerr);
    std::cout.flush();
    return status;
}
