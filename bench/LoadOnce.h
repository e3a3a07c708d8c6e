#pragma once

#include <tinyxml2.h>

#include <cstring>
#include <iostream>

#include "game/FileSystem.h"
#include "world/World.h"

// What the level probes (quill-peak-memory, quill-load-time) measure. Checks
// the command line "ours|bound FILE" and prepares the load; Load then loads
// the level as start-up does, the World made first (ours), or parses it with
// tinyxml2 and nothing else (bound).
class LevelLoadOnce {
public:
    // Prints the usage and returns false on a wrong command line.
    bool Prepare(int argc, char** argv, const char* program) {
        if (argc != 3 ||
            (std::strcmp(argv[1], "ours") != 0 && std::strcmp(argv[1], "bound") != 0)) {
            std::cerr << "usage: " << program << " ours|bound FILE\n";
            return false;
        }
        ours = std::strcmp(argv[1], "ours") == 0;
        file = argv[2];
        if (ours) {
            World::GetInstance();
        }
        return true;
    }

    // False (with a message) when the level cannot be parsed, or loads no room.
    bool Load() {
        if (ours) {
            // A refused level ends the process here, with the game's message.
            FileSystem::GetInstance().LoadLevel(file);
            if (World::GetInstance().rooms.empty()) {
                std::cerr << "no room loaded from " << file << "\n";
                return false;
            }
            return true;
        }
        tinyxml2::XMLDocument document;
        if (document.LoadFile(file) != tinyxml2::XML_SUCCESS) {
            std::cerr << "cannot parse " << file << "\n";
            return false;
        }
        return true;
    }

private:
    bool ours = false;
    const char* file = nullptr;
};
