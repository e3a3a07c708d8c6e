#pragma once

#include <filesystem>

// The generated station of that many rooms (seed 1), written once per process
// into a temporary folder that goes when the process ends. Later calls return
// the same file.
const std::filesystem::path& GeneratedLevelFile(int rooms);
