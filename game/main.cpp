#include <unistd.h>

#include <csignal>

#include "game/Game.h"
#include "game/TerminalConsole.h"

int main() {
    // Past a file-size limit a write fails instead of ending the game, so that
    // Save can report it and remove its temporary file.
    std::signal(SIGXFSZ, SIG_IGN);
    // A person at a terminal gets line editing, history and completion; input
    // from a pipe or a file is read, and the output written, as they always were.
    if (isatty(STDIN_FILENO) != 0 && isatty(STDOUT_FILENO) != 0) {
        static TerminalConsole terminal;
        InstallConsole(&terminal);
    }
    Game::GetInstance().Initialize();
    Game::GetInstance().Run();
}
