#include "bench/LevelProbe.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

extern char** environ;

namespace {

// Closes the descriptor when it goes.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) {
            close(fd);
        }
    }
};

}  // namespace

double RunLevelProbe(const std::string& program, const std::string& mode,
                     const std::filesystem::path& level) {
    const std::string file = level.string();
    const std::string what = program + " " + mode + " " + file;
    int ends[2];
    if (pipe(ends) != 0) {
        throw std::runtime_error(what + ": no pipe");
    }
    Descriptor reading{ends[0]};
    Descriptor writing{ends[1]};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, writing.fd, STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, reading.fd);
    posix_spawn_file_actions_addclose(&actions, writing.fd);
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(mode.c_str()),
                    const_cast<char*>(file.c_str()), nullptr};
    pid_t child = 0;
    int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        throw std::runtime_error(what + ": cannot start it");
    }
    close(writing.fd);
    writing.fd = -1;

    std::string output;
    char buffer[256];
    for (;;) {
        ssize_t got = read(reading.fd, buffer, sizeof buffer);
        if (got > 0) {
            output.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            break;
        }
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(what + ": failed");
    }
    std::size_t used = 0;
    double number = 0;
    try {
        number = std::stod(output, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || number <= 0) {
        throw std::runtime_error(what + ": printed \"" + output + "\", not a number");
    }
    return number;
}
