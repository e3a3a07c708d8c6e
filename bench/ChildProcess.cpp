#include "bench/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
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

// Starts the command with standard input the file input and standard output
// /dev/null or outputPipe, descriptor 3 resultPipe when there is one; in the
// folder when one is given.
ChildRun Spawn(std::vector<std::string> command, const std::string& folder, bool keepOutput,
               std::string* result, const std::string& input = "/dev/null") {
    ChildRun run;
    int output[2] = {-1, -1};
    int extra[2] = {-1, -1};
    if ((keepOutput && pipe2(output, O_CLOEXEC) != 0) ||
        (result != nullptr && pipe2(extra, O_CLOEXEC) != 0)) {
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
    if (keepOutput) {
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    if (result != nullptr) {
        posix_spawn_file_actions_adddup2(&actions, extra[1], 3);
    }
    if (!folder.empty()) {
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    }
    std::vector<char*> arguments;
    for (std::string& word : command) {
        arguments.push_back(word.data());
    }
    arguments.push_back(nullptr);
    pid_t child = 0;
    auto started = std::chrono::steady_clock::now();
    int failed = posix_spawn(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    for (int descriptor : {output[1], extra[1]}) {
        if (descriptor >= 0) {
            close(descriptor);
        }
    }
    if (failed == 0) {
        run.started = true;
        if (keepOutput) {
            run.output = ReadAll(output[0]);
        }
        if (result != nullptr) {
            *result = ReadAll(extra[0]);
        }
        int status = 0;
        struct rusage usage {};
        if (wait4(child, &status, 0, &usage) == child) {
            run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            run.peakKiB = usage.ru_maxrss;
            run.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
            run.wallSeconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        }
    }
    for (int descriptor : {output[0], extra[0]}) {
        if (descriptor >= 0) {
            close(descriptor);
        }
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
    ChildRun run = Spawn(command, "", false, &peak, input);
    run.peakKiB = peak.empty() ? 0 : std::stol(peak);
    if (run.exitStatus == 125) {
        run.started = false;
    }
    return run;
}
