/*
 * Puts a level into the World, from a path or from a document already read; a level with a problem
 * ends the game with exit status 1.
 */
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

}  // namespace

void FileSystem::LoadLevel(std::string path) {
    tinyxml2::XMLDocument document;
    if (std::optional<LevelProblem> problem = ReadLevelFile(path, document)) {
        RefuseLevel(path, *problem);
    }
    // Reached only when the file was read, since RefuseLevel does not return.
    LoadLevel(path, document);
}

void FileSystem::LoadLevel(const std::string& path, const tinyxml2::XMLDocument& level) {
    std::vector<LevelProblem> problems = World::GetInstance().LoadLevel(level.RootElement());
    // Only the first problem is reported.
    if (!problems.empty()) {
        RefuseLevel(path, problems.front());
    }
}
