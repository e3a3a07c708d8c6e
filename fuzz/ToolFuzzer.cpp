// Fuzzes the level author's tool: quill-level check, check --walkthrough and
// map, each on the bytes of one level file. None may crash or hang, each ends
// with one of its documented statuses, and they agree with the game on
// whether it accepts the level. The autopilot types a bounded number of commands, so
// that one input cannot take long.
#include <sstream>

#include "fuzz/FuzzSupport.h"
#include "tools/quill-level/LoadedLevel.h"
#include "tools/quill-level/QuillLevel.h"

namespace {

// Enough for the small levels fuzzing makes to be won or lost; a generated
// station of the seeds gives up at it.
constexpr int kMostAutopilotCommands = 150;

int Run(const std::vector<std::string>& arguments) {
    std::ostringstream out;
    std::ostringstream err;
    return RunQuillLevel(arguments, out, err);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    EnterScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ClearScratchFolder();
    WriteFile("level.xml", bytes);

    int check = Run({"check", "level.xml"});
    Require(check == 0 || check == 1, "check ended with a status of its own");

    std::ostringstream moves;
    std::ostringstream said;
    int walkthrough = RunWalkthrough("level.xml", moves, said, nullptr, kMostAutopilotCommands);
    Require(walkthrough == 0 || walkthrough == 1 || walkthrough == 3,
            "the walkthrough ended with a status of its own");
    Require(check == 0 || walkthrough == 1, "the autopilot played a level that check refuses");
    Require(walkthrough == 0 || moves.str().empty(), "a walkthrough that failed printed moves");

    // check also fails a level the game plays but no player can win; map
    // draws every level the game accepts.
    tinyxml2::XMLDocument document;
    bool accepted = ReadAndCheckLevel("level.xml", document).empty();
    Require(accepted || check == 1, "check passed a level the game refuses");
    int map = Run({"map", "level.xml"});
    Require(map == (accepted ? 0 : 1), "map and the game disagree about the level");
    if (accepted) {
        Require(Run({"map", "level.xml", "--full"}) == 0, "map --full refused a level map drew");
    }
    return 0;
}
