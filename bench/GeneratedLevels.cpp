#include "bench/GeneratedLevels.h"

#include <unistd.h>

#include <map>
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
    std::map<int, std::filesystem::path> files;
};

}  // namespace

const std::filesystem::path& GeneratedLevelFile(int rooms) {
    static LevelFolder folder;
    auto [file, isNew] = folder.files.try_emplace(rooms);
    if (isNew) {
        file->second = folder.path / ("rooms-" + std::to_string(rooms) + ".xml");
        WriteGeneratedLevel(file->second, rooms);
    }
    return file->second;
}
