#include "game/Console.h"

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <thread>

namespace {

class StandardConsole : public Console {
public:
    std::ostream& Out() override { return std::cout; }
    std::ostream& Err() override { return std::cerr; }

    std::optional<std::string> ReadLine() override {
        std::string line;
        if (!std::getline(std::cin, line)) {
            return std::nullopt;
        }
        return line;
    }

    void Pause(int milliseconds) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }

protected:
    void End(int exitStatus) override {
        std::cout.flush();
        std::exit(exitStatus);
    }
};

Console* current = nullptr;

}  // namespace

Console& TheConsole() {
    if (current == nullptr) {
        static StandardConsole standardConsole;
        current = &standardConsole;
    }
    return *current;
}

void InstallConsole(Console* console) {
    current = console;
}
