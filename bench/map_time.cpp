// quill-map-time ours FILE: writes the map of the level as quill-level map
// does, to /dev/null, and prints the processor time it took, in nanoseconds,
// alone on a line: the reading, checking and loading of the level, its
// layout and the writing of the graph; not Graphviz's drawing.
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
    if (argc != 3 || std::strcmp(argv[1], "ours") != 0) {
        std::cerr << "usage: quill-map-time ours FILE\n";
        return 2;
    }
    std::ofstream nowhere("/dev/null");
    long long start = ProcessorNanoseconds();
    if (RunMap(argv[2], false, nowhere, std::cerr) != 0) {
        return 1;
    }
    nowhere.flush();
    long long end = ProcessorNanoseconds();
    std::cout << end - start << std::endl;
    return 0;
}
