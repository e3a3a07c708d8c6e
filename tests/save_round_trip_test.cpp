// Save and Load on generated stations: from the states that the autopilot's
// winning game passes through, Save then Load gives the player back as Load
// arranges him, and Save, Load, Save, Load, Save writes the last two files
// byte for byte alike (the property the save and command fuzzers check).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fuzz/SaveRoundTrip.h"
#include "tests/support/QuillLevelRun.h"
#include "tests/support/TempFolder.h"
#include "tools/levelgen/LevelGenerator.h"
#include "world/Player.h"

namespace {

struct Station {
    int rooms;
    unsigned seed;
};

std::vector<std::string> WinningCommands(const std::filesystem::path& level) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunQuillLevel({"check", "--walkthrough", level.string()}, out, err), 0) << out.str();
    return LinesOf(out.str());
}

// How many of the checked states held more than the Pulse Rifle, and how many
// were checked at all.
struct Checked {
    int states = 0;
    int carrying = 0;
};

void CheckAfter(const std::filesystem::path& level, const std::vector<std::string>& lines,
                Checked& checked) {
    GameSession session;
    ASSERT_TRUE(session.Start(level.string()));
    session.Play(lines);
    const Player& player = Player::GetInstance();
    if (player.inCombat) {
        return;  // Save and Load are refused in a fight.
    }
    ++checked.states;
    checked.carrying += player.inventory.size() > 1 ? 1 : 0;
    EXPECT_EQ(BrokenSaveRoundTrip(), std::nullopt)
        << "after " << lines.size() << " commands, the last " << lines.back();
}

TEST(SaveRoundTrip, GivesThePlayerBackAllAlongAGameOnGeneratedStations) {
    TempFolder folder;
    WorkingDirectory inFolder(folder.path);
    for (Station station : {Station{8, 1}, Station{30, 2}, Station{100, 3}}) {
        SCOPED_TRACE(std::to_string(station.rooms) + " rooms, seed " +
                     std::to_string(station.seed));
        std::filesystem::path level = folder.path / "level.xml";
        WriteGeneratedLevel(level, station.rooms, station.seed);
        std::vector<std::string> commands = WinningCommands(level);
        ASSERT_FALSE(commands.empty());
        Checked checked;
        std::size_t step = std::max<std::size_t>(1, commands.size() / 12);
        for (std::size_t played = 1; played <= commands.size(); played += step) {
            std::vector<std::string> lines(commands.begin(), commands.begin() + played);
            CheckAfter(level, lines, checked);
            // Without the Pulse Rifle (when another weapon is in hand) the
            // Load puts one back, as the oldest entry.
            lines.push_back("Drop Pulse Rifle");
            CheckAfter(level, lines, checked);
        }
        CheckAfter(level, commands, checked);
        EXPECT_GE(checked.states, 12);
        EXPECT_GT(checked.carrying, 0);
    }
}

}  // namespace
