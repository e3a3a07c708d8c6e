// Fuzzes the typed commands: each line of the input is typed into the real
// main loop of a game on the shipped level, up to a bound on the lines so that
// every input ends. The game ends at a confirmed Quit or at the end of input;
// whatever state the lines led to must come back through Save and Load.
#include <algorithm>

#include "fuzz/FuzzSupport.h"

namespace {

constexpr std::size_t kMostLines = 200;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    EnterScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ClearScratchFolder();
    std::vector<std::string> lines =
        SplitLines(std::string_view(reinterpret_cast<const char*>(data), size), kMostLines);
    // Save and Load take any path; with no folder separators they stay inside
    // the scratch folder, whatever the fuzzer types.
    for (std::string& line : lines) {
        std::replace(line.begin(), line.end(), '/', '_');
    }

    ScriptedConsole console(std::move(lines));
    ThrowOutputAway(console);
    FreshGame game(console);
    Require(game.Start(ShippedLevelPath()), "the shipped level does not start");
    int exitStatus = game.Run();
    Require(exitStatus == 0, "the game ended with a status other than 0");
    RequirePlayablePlayer();
    RequireSaveRoundTrip();
    return 0;
}
