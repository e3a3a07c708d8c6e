// The web edition's start: the same game, played through the page.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "game/CommandLine.h"
#include "game/Game.h"
#include "game/WebConsole.h"

int main(int argc, char** argv) {
    // The runtime starts with a umask that would give new saves no
    // permissions at all, which Load then refuses.
    umask(022);
    CommandLine line = ParseCommandLine({argv + 1, argv + argc}, kLevelPath);
    static WebConsole console;
    InstallConsole(&console);
    if (line.action != CommandLine::Action::Play) {
        PrintUsage(console.Err());
        console.EndGame(2);
    }
    // The level is read from where the page put it, under the name the player
    // knows it by; the saves live in a folder of their own, which the page
    // keeps in the browser's storage.
    Game::GetInstance().Initialize(line.levelPath);
    const char* saves = std::getenv("QUILL_SAVES");
    if (saves != nullptr && chdir(saves) != 0) {
        console.Err() << "quillandrine: no folder for the saves: " << saves << std::endl;
        console.EndGame(1);
    }
    console.Started();
    Game::GetInstance().Run();
}
