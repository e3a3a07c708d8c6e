#pragma once

#include <filesystem>
#include <string>

// quill-probe (bench/probe.cpp) on a level, a fresh process for each
// measurement. The works: "load" (read, check and load the level as the
// game's start-up does), "parse" (tinyxml2's parse alone), and quill-level's
// "map", "check" and "walkthrough". Each throws std::runtime_error when the
// probe cannot run, fails or prints no number.
//
// A fresh process each time, as the game loads its level once: the memory is
// new to it, and no earlier run leaves the allocator in another state for the
// next; and the peak of a process only ever grows.

// The processor time, in seconds, of the work alone, without the start and
// end of the process.
double ProbeSeconds(const std::string& work, const std::filesystem::path& level);

// The peak resident memory, in KiB, of the process that did the work.
long ProbePeakKiB(const std::string& work, const std::filesystem::path& level);
