#pragma once

#include <filesystem>
#include <string>

// The peak resident memory, in KiB, of a fresh quill-peak-memory process that
// loads the level as the game does ("ours") or only parses it with tinyxml2
// ("bound"). A process of its own for each measurement: the peak of a process
// only ever grows. Throws std::runtime_error when the child fails.
long PeakMemoryKiB(const std::string& mode, const std::filesystem::path& level);
