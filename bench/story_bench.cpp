// The level's own story: what it costs to load and to check.
// - StoryLoad: the game's start-up on a generated station of 100,000 rooms
//   with a story of 1,000 steps, against the same station without a story;
// - StoryCheck: quill-level check on that station with its story, against
//   the game's start-up on it.
// Each run a fresh process (bench/probe.cpp), in processor time.
#include <string>

#include "bench/Figures.h"
#include "bench/GeneratedLevels.h"
#include "tools/levelgen/LevelGenerator.h"
#include "tools/levelgen/OwnStory.h"
#include "tools/levelgen/StoryWriter.h"

namespace {

constexpr int kRooms = 100'000;
constexpr int kSteps = 1'000;

// The generated station, its default story lengthened to kSteps steps and
// written out: the same station as GeneratedLevelFile(kRooms), with a story.
const std::filesystem::path& StationWithLongStory() {
    return LevelFile("long-story", [] {
        std::string level = GenerateLevel(kRooms);
        return WithStory(level, LongStory(level, quest::DefaultStory(), kSteps));
    });
}

}  // namespace

void RegisterStoryFigures() {
    const std::string size = std::to_string(kRooms);
    Figure load{.name = "StoryLoad", .size = size, .goal = {.ratio = 1.1}, .rounds = 5};
    RegisterProbeFigure(load, "load", StationWithLongStory, "load", GeneratedLevel(kRooms));
    Figure check{.name = "StoryCheck", .size = size, .goal = {.ratio = 3.0}, .rounds = 5};
    RegisterProbeFigure(check, "check", StationWithLongStory, "load", StationWithLongStory);
}
