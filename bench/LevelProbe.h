#pragma once

#include <filesystem>
#include <string>

// Runs a level probe program (quill-peak-memory, quill-load-time) as a fresh
// process on the level: "ours" loads it as start-up does, "bound" only parses
// it with tinyxml2. Returns the one number the probe prints. Throws
// std::runtime_error when the probe cannot run, fails or prints no number.
double RunLevelProbe(const std::string& program, const std::string& mode,
                     const std::filesystem::path& level);
