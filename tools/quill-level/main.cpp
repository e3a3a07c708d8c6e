// quill-level: checks, plays through and maps a level file.
#include <iostream>

#include "tools/quill-level/QuillLevel.h"

int main(int argc, char** argv) {
    int status = RunQuillLevel({argv + 1, argv + argc}, std::cout, std::cerr);
    std::cout.flush();
    return status;
}
