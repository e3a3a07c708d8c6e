#pragma once

#include <string>
#include <vector>

// One run of a program as a child process, started in a folder with empty
// standard input, as the start-up benchmarks run the game.
struct ChildRun {
    bool started = false;
    int exitStatus = -1;     // -1 when it did not exit normally
    long peakKiB = 0;        // the child's peak resident memory
    double cpuSeconds = 0;   // the processor time it took, user and system
    double wallSeconds = 0;  // from before the start to after the end
    std::string output;      // standard output, when it was kept
};

// Runs the program without arguments in the folder, its standard input
// /dev/null and its standard output /dev/null, or a pipe read into the
// result when keepOutput is set; waits for it to end. Its peakKiB is no less
// than this process's peak: a new process starts with its parent's.
ChildRun RunChild(const std::string& program, const std::string& folder, bool keepOutput = false);

// The same run, with the arguments, started through the small launcher
// bench/peak_launcher.cpp so that peakKiB is the program's own.
ChildRun RunChildForPeak(const std::string& program, const std::string& folder,
                         const std::vector<std::string>& arguments = {});
