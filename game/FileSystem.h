#pragma once

#include <string>
#include <vector>

#include "game/ISystem.h"
#include "world/Singleton.h"

namespace tinyxml2 {
class XMLDocument;
}

// The level file and the save files. Where each group lives:
//   GetInstance, DestroyInstance: world/Singleton.h
//   LoadLevel: game/FileSystem.cpp
//   SaveGame, LoadGame: persistence/SaveFile.cpp (the Save and Load commands
//     that call them: persistence/SaveCommands.cpp)
class FileSystem : public ISystem, public Singleton<FileSystem> {
public:
    explicit FileSystem(Key) {}

    void Initialize() override {}

    // Loads the level into the World. A level that cannot be played ends the
    // game with a message naming the file, the line and the problem.
    void LoadLevel(std::string path);
    // Loads a level already read from the file at path.
    void LoadLevel(const std::string& path, const tinyxml2::XMLDocument& level);
    void SaveGame(std::string fileName);
    void LoadGame(std::string fileName);
    // What LoadGame of the file would put down in the room of what the player
    // carries; nothing when it would not load. Reads the file, changes nothing
    // and prints nothing.
    std::vector<std::string> ItemsALoadPutsDown(const std::string& fileName);
};
