#pragma once

#include <filesystem>
#include <string>

// The processor time, in seconds, that a fresh quill-load-time process takes
// to load the level as start-up does ("ours") or only to parse it with
// tinyxml2 ("bound"): the load alone, without the start and end of the
// process. A fresh process each time, as the game loads its level once: the
// memory is new to it, and no earlier run leaves the allocator in another
// state for the next. Throws std::runtime_error when the child fails.
double LoadSeconds(const std::string& mode, const std::filesystem::path& level);
