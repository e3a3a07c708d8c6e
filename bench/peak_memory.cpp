// quill-peak-memory ours|bound FILE: loads the level as the game does at
// start-up (ours) or only parses it with tinyxml2 (bound), then prints the
// peak resident memory of this program in KiB, alone on a line.
//
// The peak is the VmHWM of /proc/self/status, not getrusage's ru_maxrss:
// Linux carries ru_maxrss across exec, so a program started by a benchmark
// that holds a large station would report the benchmark's peak. VmHWM
// belongs to the memory of this program's image alone.
#include <fstream>
#include <iostream>
#include <string>

#include "bench/LoadOnce.h"

namespace {

// The "VmHWM:   1234 kB" line of /proc/self/status; 0 when there is none.
long PeakKiBOfThisProgram() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) {
            return std::stol(line.substr(6));
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    LevelLoadOnce load;
    if (!load.Prepare(argc, argv, "quill-peak-memory")) {
        return 2;
    }
    if (!load.Load()) {
        return 1;
    }
    long peak = PeakKiBOfThisProgram();
    if (peak <= 0) {
        std::cerr << "quill-peak-memory: no VmHWM in /proc/self/status\n";
        return 1;
    }
    std::cout << peak << std::endl;
    return 0;
}
