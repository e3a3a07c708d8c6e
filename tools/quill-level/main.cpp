// quill-level: checks, plays through and maps a level file.
#include <unistd.h>

#include <iostream>
#include <new>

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
    int status = 1;
    try {
        status = RunQuillLevel({argv + 1, argv + argc}, std::cout, std::cerr);
    } catch (const std::bad_alloc&) {
        // A level too large for the memory there is: an error like any other.
        std::cout.flush();
        std::cerr << "quill-level: error: out of memory" << std::endl;
        return 1;
    }
    std::cout.flush();
    return status;
}
