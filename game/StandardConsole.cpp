/*
 * Connects the game directly to the process's standard streams, thread sleep and exit.
 */
#include "game/StandardConsole.h"

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "game/TypedLine.h"

std::ostream& StandardConsole::Out() {
    return std::cout;
}

std::ostream& StandardConsole::Err() {
    return std::cerr;
}

std::optional<std::string> StandardConsole::ReadLine() {
    return ReadTypedLine(std::cin);
}

void StandardConsole::Pause(int milliseconds) {
    // What the player types meanwhile waits for the next prompt.
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void StandardConsole::End(int exitStatus) {
    std::cout.flush();
    // std::exit runs static destructors but does not unwind the stack, so local objects of the
    // callers are not destroyed.
    std::exit(exitStatus);
}
