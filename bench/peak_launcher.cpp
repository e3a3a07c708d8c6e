// quill-peak-launcher FOLDER PROGRAM [ARGUMENT...]: runs PROGRAM with its
// arguments in FOLDER, with this process's standard input and output, and
// writes its peak resident memory in KiB to descriptor 3; exits with the
// program's exit status (125 when it could not run it).
//
// Why a launcher: Linux carries a process's peak memory across exec, and a
// child made by fork or vfork starts with its parent's. Run straight from the
// benchmark, which may hold a whole generated station, the program would
// report the benchmark's peak instead of its own. This launcher is small, so
// what its child inherits is less than any program measured here.
#include <spawn.h>
#include <stdio.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

int main(int argc, char** argv) {
    if (argc < 3 || chdir(argv[1]) != 0) {
        return 125;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, 3);
    pid_t child = 0;
    if (posix_spawn(&child, argv[2], &actions, nullptr, argv + 2, environ) != 0) {
        return 125;
    }
    int status = 0;
    struct rusage usage;
    memset(&usage, 0, sizeof usage);
    if (wait4(child, &status, 0, &usage) != child) {
        return 125;
    }
    char text[32];
    int length = snprintf(text, sizeof text, "%ld\n", usage.ru_maxrss);
    if (write(3, text, static_cast<size_t>(length)) != length) {
        return 125;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 125;
}
