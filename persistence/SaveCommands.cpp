// Save and Load.
#include "game/FileSystem.h"
#include "game/Parser.h"

void Parser::Save(std::string fileName) {
    if (RefusedInCombat()) {
        return;
    }
    FileSystem::GetInstance().SaveGame(fileName);
}

void Parser::Load(std::string fileName) {
    if (RefusedInCombat()) {
        return;
    }
    FileSystem::GetInstance().LoadGame(fileName);
}
