// quill-peak-memory ours|bound FILE: loads the level as the game does at
// start-up (ours) or only parses it with tinyxml2 (bound), then prints the
// peak resident memory of this process in KiB, alone on a line.
#include <sys/resource.h>
#include <tinyxml2.h>

#include <cstring>
#include <iostream>

#include "game/FileSystem.h"
#include "world/World.h"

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
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::cout << usage.ru_maxrss << std::endl;
    return 0;
}
