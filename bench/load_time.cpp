// quill-load-time ours|bound FILE: loads the level as the game does at
// start-up (ours) or only parses it with tinyxml2 (bound), and prints the
// processor time of that alone, in nanoseconds, alone on a line. The
// processor time, not the time from start to end: on a shared machine that
// mostly measures the wait for a processor.
#include <time.h>

#include <iostream>

#include "bench/LoadOnce.h"

namespace {

long long ProcessorNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

}  // namespace

int main(int argc, char** argv) {
    LevelLoadOnce load;
    if (!load.Prepare(argc, argv, "quill-load-time")) {
        return 2;
    }
    long long start = ProcessorNanoseconds();
    if (!load.Load()) {
        return 1;
    }
    long long end = ProcessorNanoseconds();
    std::cout << end - start << std::endl;
    return 0;
}
