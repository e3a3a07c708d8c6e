// quill-tool-time check|walkthrough FILE: runs quill-level check, or its
// walkthrough, on the level with the output thrown away, and prints the
// processor time it took, in nanoseconds, alone on a line: the reading,
// checking and loading of the level included, as the tool does them.
#include <time.h>

#include <cstring>
#include <fstream>
#include <iostream>

#include "tools/quill-level/QuillLevel.h"

namespace {

long long ProcessorNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

}  // namespace

int main(int argc, char** argv) {
    bool check = argc == 3 && std::strcmp(argv[1], "check") == 0;
    bool walkthrough = argc == 3 && std::strcmp(argv[1], "walkthrough") == 0;
    if (!check && !walkthrough) {
        std::cerr << "usage: quill-tool-time check|walkthrough FILE\n";
        return 2;
    }
    std::ofstream nowhere("/dev/null");
    long long start = ProcessorNanoseconds();
    // A check exits 0 with warnings; a walkthrough exits 0 only when it wins.
    int status = check ? RunCheck(argv[2], nowhere) : RunWalkthrough(argv[2], nowhere, nullptr);
    nowhere.flush();
    long long end = ProcessorNanoseconds();
    if (status != 0) {
        std::cerr << argv[2] << ": quill-level " << argv[1] << " ended with status " << status
                  << "\n";
        return 1;
    }
    std::cout << end - start << std::endl;
    return 0;
}
