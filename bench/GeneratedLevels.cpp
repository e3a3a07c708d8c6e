#include "bench/GeneratedLevels.h"

#include <unistd.h>

#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <system_error>

#include "tools/levelgen/LevelGenerator.h"

namespace {

class LevelFolder {
public:
    LevelFolder()
        : path(std::filesystem::temp_directory_path() /
               ("quill-bench-levels-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(path);
    }
    ~LevelFolder() {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    LevelFolder(const LevelFolder&) = delete;
    LevelFolder& operator=(const LevelFolder&) = delete;

    std::filesystem::path path;
    std::map<std::string, std::filesystem::path> files;
};

LevelFolder& TheFolder() {
    static LevelFolder folder;
    return folder;
}

}  // namespace

const std::filesystem::path& GeneratedLevelFile(int rooms) {
    auto [file, isNew] = TheFolder().files.try_emplace("rooms-" + std::to_string(rooms));
    if (isNew) {
        file->second = TheFolder().path / (file->first + ".xml");
        WriteGeneratedLevel(file->second, rooms);
    }
    return file->second;
}

const std::filesystem::path& LevelFile(const std::string& name,
                                       const std::function<std::string()>& text) {
    auto [file, isNew] = TheFolder().files.try_emplace(name);
    if (isNew) {
        file->second = TheFolder().path / (name + ".xml");
        std::ofstream out(file->second, std::ios::binary);
        out << text();
        out.close();
        if (!out) {
            TheFolder().files.erase(name);
            throw std::runtime_error("cannot write the level " + name);
        }
    }
    return file->second;
}
