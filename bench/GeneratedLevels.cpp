/*
 * Writes level files on demand for the benchmarks and hands out references to what it has written.
 * One folder object, made on first use, holds the temporary directory and the maps from a name or
 * a byte count to the finished files, so a repeated request is answered from the maps. Map entries
 * do not move when others are added, so the references stay good until static objects are
 * destroyed at exit.
 */
#include "bench/GeneratedLevels.h"

#include <unistd.h>

#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <system_error>

#include "bench/RobotLevel.h"
#include "tools/levelgen/LevelGenerator.h"

namespace {

class LevelFolder {
public:
    // The process id in the name keeps two benchmark processes running at once out of each other's
    // files.
    LevelFolder()
        : path(std::filesystem::temp_directory_path() /
               ("quill-bench-levels-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(path);
    }
    ~LevelFolder() {
        // With an error code remove_all reports failure instead of throwing, which would end the
        // process from a destructor.
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    // A copy would delete the folder while the other object still used it.
    LevelFolder(const LevelFolder&) = delete;
    LevelFolder& operator=(const LevelFolder&) = delete;

    std::filesystem::path path;
    std::map<std::string, std::filesystem::path> files;
    std::map<std::size_t, RobotLevelFolder> robotLevels;
};

LevelFolder& TheLevelFolder() {
    static LevelFolder folder;
    return folder;
}

}  // namespace

const std::filesystem::path& GeneratedLevelFile(int rooms) {
    LevelFolder& folder = TheLevelFolder();
    // These keys share the map with LevelFile, so a name like "rooms-100" there means this same
    // file.
    auto [file, isNew] = folder.files.try_emplace("rooms-" + std::to_string(rooms));
    if (isNew) {
        file->second = folder.path / (file->first + ".xml");
        WriteGeneratedLevel(file->second, rooms);
    }
    return file->second;
}

LevelMaker GeneratedLevel(int rooms) {
    // Only the number is captured, so nothing is written until the call. Without the stated return
    // type the lambda would return a copy, and the reference would dangle.
    return [rooms]() -> const std::filesystem::path& { return GeneratedLevelFile(rooms); };
}

const std::filesystem::path& LevelFile(const std::string& name,
                                       const std::function<std::string()>& text) {
    LevelFolder& folder = TheLevelFolder();
    auto [file, isNew] = folder.files.try_emplace(name);
    if (isNew) {
        file->second = folder.path / (name + ".xml");
        std::ofstream out(file->second, std::ios::binary);
        out << text();
        // Closing first flushes the buffer, so a write that fails only then still shows in the
        // test below.
        out.close();
        if (!out) {
            // After a failed write the entry goes, so the next call tries again rather than
            // returning a broken file.
            folder.files.erase(name);
            throw std::runtime_error("cannot write the level " + name);
        }
    }
    return file->second;
}

const RobotLevelFolder& HeaviestRobotLevel(std::size_t bytes) {
    LevelFolder& folder = TheLevelFolder();
    if (auto found = folder.robotLevels.find(bytes); found != folder.robotLevels.end()) {
        return found->second;
    }
    // Entered in the map only once everything is written, so an exception on the way leaves no
    // entry behind.
    RobotLevelFolder robots;
    robots.folder = folder.path / ("robots-" + std::to_string(bytes));
    std::filesystem::create_directories(robots.folder / "bin");
    std::filesystem::create_directories(robots.folder / "Resources");
    robots.level = robots.folder / "Resources" / "gameLevel.xml";
    RobotLevel level = MakeRobotLevel(bytes);
    WriteRobotLevel(robots.level, level);
    robots.rooms = level.rooms;
    robots.robots = level.robots;
    return folder.robotLevels.emplace(bytes, std::move(robots)).first->second;
}
