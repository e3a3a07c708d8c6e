#include "game/FileSystem.h"

#include <tinyxml2.h>

#include "game/Console.h"
#include "world/LevelCheck.h"
#include "world/LevelSource.h"
#include "world/World.h"

namespace {

[[noreturn]] void RefuseLevel(const std::string& path, const LevelProblem& problem) {
    TheConsole().Err() << Diagnostic(path, problem, LevelSource(path)) << std::flush;
    TheConsole().EndGame(1);
}

void CheckLoaded(const std::string& path, const std::vector<LevelProblem>& problems) {
    if (!problems.empty()) {
        RefuseLevel(path, problems.front());
    }
}

}  // namespace

void FileSystem::LoadLevel(std::string path) {
    // The World keeps the document: the rooms' texts are read where they lie.
    auto document = std::make_unique<tinyxml2::XMLDocument>();
    if (std::optional<LevelProblem> problem = ReadLevelFile(path, *document)) {
        RefuseLevel(path, *problem);
    }
    CheckLoaded(path, World::GetInstance().LoadLevel(std::move(document)));
}

void FileSystem::LoadLevel(const std::string& path, const tinyxml2::XMLDocument& level) {
    CheckLoaded(path, World::GetInstance().LoadLevel(level.RootElement()));
}
