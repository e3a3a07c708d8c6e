/*
 * Keeps the console in use as a borrowed pointer; the standard one is built when first needed.
 */
#include "game/Console.h"

#include "game/StandardConsole.h"

namespace {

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
