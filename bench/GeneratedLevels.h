#pragma once

#include <filesystem>
#include <functional>
#include <string>

// The generated station of that many rooms (seed 1), written once per process
// into a temporary folder that goes when the process ends. Later calls return
// the same file.
const std::filesystem::path& GeneratedLevelFile(int rooms);

// A level of that name in the same folder, its text made by the first call;
// later calls return the same file.
const std::filesystem::path& LevelFile(const std::string& name,
                                       const std::function<std::string()>& text);
