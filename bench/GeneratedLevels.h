#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

// The generated station of that many rooms (seed 1), written once per process
// into a temporary folder that goes when the process ends. Later calls return
// the same file.
const std::filesystem::path& GeneratedLevelFile(int rooms);

// A level that a benchmark registered before it runs writes on first use.
using LevelMaker = std::function<const std::filesystem::path&()>;

// GeneratedLevelFile of that many rooms, as a LevelMaker.
LevelMaker GeneratedLevel(int rooms);

// A level of that name in the same folder, its text made by the first call;
// later calls return the same file.
const std::filesystem::path& LevelFile(const std::string& name,
                                       const std::function<std::string()>& text);

// The folder of the level of that many bytes that asks for the most robots
// (bench/RobotLevel.h), laid out where the game looks for its level: the
// level in Resources/gameLevel.xml, and an empty bin/ to start the game in.
// Written once per process in the same temporary folder.
struct RobotLevelFolder {
    std::filesystem::path folder;
    std::filesystem::path level;
    int rooms = 0;
    long robots = 0;
};
const RobotLevelFolder& HeaviestRobotLevel(std::size_t bytes);
