#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <iostream>

#include "game/CommandLine.h"
#include "game/Game.h"
#include "game/TerminalConsole.h"
#include "game/TranscriptConsole.h"
#include "game/VisibleText.h"
#include "world/World.h"

namespace {

// A standard descriptor left closed by whoever started the game would be the
// next file opened: the transcript, on descriptor 1, would get every line
// twice. Each closed one is opened on /dev/null before any file is.
void OpenClosedStandardDescriptors() {
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) == -1 && errno == EBADF) {
            // The lowest free descriptor is this one: those below are open by now.
            open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        }
    }
}

// Ends the process before the game starts, unless the command line asks to play.
void HandleRequestsOtherThanPlay(const CommandLine& line) {
    switch (line.action) {
        case CommandLine::Action::Play:
            return;
        case CommandLine::Action::ShowHelp:
            PrintHelp(std::cout, kLevelPath);
            std::exit(0);
        case CommandLine::Action::ShowVersion:
            PrintVersion(std::cout, kGameVersion);
            std::exit(0);
        case CommandLine::Action::WrongUsage:
            PrintUsage(std::cerr);
            std::exit(2);
    }
}

}  // namespace

int main(int argc, char** argv) {
    OpenClosedStandardDescriptors();
    // Past a file-size limit a write fails instead of ending the game, so that
    // Save can report it and remove its temporary file.
    std::signal(SIGXFSZ, SIG_IGN);
    CommandLine line = ParseCommandLine({argv + 1, argv + argc}, kLevelPath);
    HandleRequestsOtherThanPlay(line);
    ShowControlCharactersAtTerminals();
    // A person at a terminal gets line editing, history and completion; input
    // from a pipe or a file is read, and the output written, as they always were.
    if (isatty(STDIN_FILENO) != 0 && isatty(STDOUT_FILENO) != 0) {
        static TerminalConsole terminal;
        InstallConsole(&terminal);
    }
    if (line.transcriptPath) {
        static TranscriptConsole transcript(TheConsole(), *line.transcriptPath);
        if (transcript.HowOpened() == TranscriptConsole::Opening::NoReader) {
            std::cerr << "quillandrine: no program reads the FIFO " << *line.transcriptPath
                      << ", so the transcript cannot be written to it" << std::endl;
            return 2;
        }
        if (!transcript.Open()) {
            std::cerr << "quillandrine: cannot write the transcript " << *line.transcriptPath
                      << std::endl;
            return 1;
        }
        InstallConsole(&transcript);
    }
    // The station goes with the process: a large one is not taken apart first.
    World::LeaveAtExit();
    Game::GetInstance().Initialize(line.levelPath);
    Game::GetInstance().Run();
}
