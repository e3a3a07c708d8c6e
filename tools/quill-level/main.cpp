// quill-level: checks, plays through and maps a level file.
#include <iostream>
#include <new>

#include "game/VisibleText.h"
#include "tools/quill-level/QuillLevel.h"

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
