// Save and Load.
#include "game/FileSystem.h"
#include "game/Parser.h"

void Parser::Save(std::string fileName) {
    FileSystem::GetInstance().SaveGame(fileName);
}

// Unlike Save, this is not skipped while the journal is playing back.
void Parser::Load(std::string fileName) {
    FileSystem::GetInstance().LoadGame(fileName);
}
