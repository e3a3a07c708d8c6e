/*
 * Starts a program with posix_spawn, reads what it writes to a pipe and collects its exit status,
 * memory peak and processor time. RunChild and RunChildForPeak both go through Spawn, which opens
 * the pipes, sets up the child's descriptors, starts it, reads and then waits. The order matters,
 * since reading ends only when no write end is open, and a child blocked on a full pipe would not
 * exit.
 */
#include "bench/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <utility>
#include <vector>

extern char** environ;

namespace {

double Seconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

std::string ReadAll(int descriptor) {
    std::string text;
    char buffer[4096];
    ssize_t count = 0;
    while ((count = read(descriptor, buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(count));
    }
    return text;
}

// A pipe's two ends, closed when it goes; -1 where there is none.
struct Pipe {
    // Setting an end to -1 once closed lets Spawn close it early without the destructor closing it
    // again. A copy of a Pipe would close the same descriptors twice, so it is passed by
    // reference.
    int ends[2] = {-1, -1};
    bool Open() { return pipe2(ends, O_CLOEXEC) == 0; }
    void CloseEnd(int which) {
        if (ends[which] >= 0) {
            close(ends[which]);
            ends[which] = -1;
        }
    }
    ~Pipe() {
        CloseEnd(0);
        CloseEnd(1);
    }
};

// Standard input the file input; standard output /dev/null or the output
// pipe; descriptor 3 the result pipe when it is open; in the folder when one
// is given.
void SetUpChild(posix_spawn_file_actions_t& actions, const std::string& input,
                const std::string& folder, const Pipe& output, const Pipe& result) {
    // The actions run in the order they are added. The input is opened before the change of
    // folder, so a relative path is taken from this process's folder.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
    if (output.ends[1] >= 0) {
        // The pipes are close-on-exec; the duplicate made here is not, so the program gets this
        // descriptor and not the pipe's original ends.
        posix_spawn_file_actions_adddup2(&actions, output.ends[1], STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    if (result.ends[1] >= 0) {
        posix_spawn_file_actions_adddup2(&actions, result.ends[1], 3);
    }
    if (!folder.empty()) {
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    }
}

bool Start(std::vector<std::string>& command, posix_spawn_file_actions_t& actions, pid_t& child) {
    std::vector<char*> arguments;
    for (std::string& word : command) {
        // The pointers lead into the words of command, which must stay unchanged until posix_spawn
        // returns. The first word is the path of the program; PATH is not searched.
        arguments.push_back(word.data());
    }
    arguments.push_back(nullptr);
    return posix_spawn(&child, arguments[0], &actions, nullptr, arguments.data(), environ) == 0;
}

void WaitFor(pid_t child, ChildRun& run) {
    int status = 0;
    struct rusage usage {};
    if (wait4(child, &status, 0, &usage) == child) {
        // A child ended by a signal has no exit status and gives -1. If the wait fails, run keeps
        // its defaults.
        run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.peakKiB = usage.ru_maxrss;
        run.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    }
}

// Runs the command to its end, its standard output kept when keepOutput is
// set and what it writes to descriptor 3 put in result when there is one.
ChildRun Spawn(std::vector<std::string> command, const std::string& folder, bool keepOutput,
               std::string* result, const std::string& input = "/dev/null") {
    ChildRun run;
    Pipe output;
    Pipe extra;
    if ((keepOutput && !output.Open()) || (result != nullptr && !extra.Open())) {
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    SetUpChild(actions, input, folder, output, extra);
    pid_t child = 0;
    run.started = Start(command, actions, child);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write ends must go before the reading below, or ReadAll would never see the end
    // of the pipe.
    output.CloseEnd(1);
    extra.CloseEnd(1);
    if (run.started) {
        run.output = keepOutput ? ReadAll(output.ends[0]) : std::string();
        if (result != nullptr) {
            *result = ReadAll(extra.ends[0]);
        }
        WaitFor(child, run);
    }
    return run;
}

}  // namespace

ChildRun RunChild(std::vector<std::string> command, const std::string& folder, bool keepOutput) {
    return Spawn(std::move(command), folder, keepOutput, nullptr);
}

ChildRun RunChildForPeak(const std::string& program, const std::string& folder,
                         const std::vector<std::string>& arguments, const std::string& input) {
    std::vector<std::string> command = {QUILL_PEAK_LAUNCHER, folder, program};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::string peak;
    // The launcher gets the folder as an argument, so Spawn itself changes none. What arrives on
    // descriptor 3 replaces the peak that WaitFor measured, which belongs to the launcher.
    ChildRun run = Spawn(command, "", false, &peak, input);
    run.peakKiB = peak.empty() ? 0 : std::stol(peak);
    // The launcher's status 125 is taken to mean that the program did not start.
    if (run.exitStatus == 125) {
        run.started = false;
    }
    return run;
}
