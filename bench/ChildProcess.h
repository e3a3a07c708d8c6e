#pragma once

#include <string>
#include <vector>

// One run of a program as a child process, with empty standard input, as the
// start-up benchmarks run the game and the level benchmarks their probe.
struct ChildRun {
    bool started = false;
    int exitStatus = -1;    // -1 when it did not exit normally
    long peakKiB = 0;       // the child's peak resident memory
    double cpuSeconds = 0;  // the processor time it took, user and system
    std::string output;     // standard output, when it was kept
};

// Runs the command (the program, then its arguments) in the folder, or in
// this one when the folder is empty; its standard input /dev/null and its
// standard output /dev/null, or a pipe read into the result when keepOutput
// is set; waits for it to end. Its peakKiB is no less than this process's
// peak: a new process starts with its parent's.
ChildRun RunChild(std::vector<std::string> command, const std::string& folder,
                  bool keepOutput = false);

// The same run, with the arguments, started through the small launcher
// bench/peak_launcher.cpp so that peakKiB is the program's own.
// Its standard input is the file named by input.
ChildRun RunChildForPeak(const std::string& program, const std::string& folder,
                         const std::vector<std::string>& arguments = {},
                         const std::string& input = "/dev/null");
