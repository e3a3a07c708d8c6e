// quill-peak-memory ours|bound FILE: loads the level as the game does at
// start-up (ours) or only parses it with tinyxml2 (bound), then prints the
// peak resident memory of this program in KiB, alone on a line.
//
// The peak is the VmHWM of /proc/self/status, not getrusage's ru_maxrss:
// Linux carries ru_maxrss across exec, so a program started by a benchmark
// that holds a large station would report the benchmark's peak. VmHWM
// belongs to the memory of this program's image alone.
#include <tinyxml2.h>

#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "game/FileSystem.h"
#include "world/World.h"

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
    if (argc != 3 || (std::strcmp(argv[1], "ours") != 0 && std::strcmp(argv[1], "bound") != 0)) {
        std::cerr << "usage: quill-peak-memory ours|bound FILE\n";
        return 2;
    }
    if (std::strcmp(argv[1], "ours") == 0) {
        // What start-up does: the World with its object kinds, then the level.
        World::GetInstance();
        FileSystem::GetInstance().LoadLevel(argv[2]);
        if (World::GetInstance().rooms.empty()) {
            std::cerr << "quill-peak-memory: no room loaded from " << argv[2] << "\n";
            return 1;
        }
    } else {
        tinyxml2::XMLDocument document;
        if (document.LoadFile(argv[2]) != tinyxml2::XML_SUCCESS) {
            std::cerr << "quill-peak-memory: cannot parse " << argv[2] << "\n";
            return 1;
        }
    }
    long peak = PeakKiBOfThisProgram();
    if (peak <= 0) {
        std::cerr << "quill-peak-memory: no VmHWM in /proc/self/status\n";
        return 1;
    }
    std::cout << peak << std::endl;
    return 0;
}
