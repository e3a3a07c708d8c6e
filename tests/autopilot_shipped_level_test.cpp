// The autopilot wins the shipped station, and its commands win a fresh game.
#include <gtest/gtest.h>

#include "tests/support/QuillLevelRun.h"
#include "tools/quill-level/Autopilot.h"

namespace {

TEST(AutopilotOnTheShippedStation, WinsAndItsCommandsWinAFreshGame) {
    const std::string level = SourcePath("Resources/gameLevel.xml");
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunQuillLevel({"check", level}, out, err), 0) << out.str();
    EXPECT_EQ(out.str(), "") << "the shipped station has warnings";

    WalkthroughResult result = PlayWalkthrough(level);
    ASSERT_TRUE(result.verdict == WalkthroughVerdict::kWon) << result.reason;

    // A game started afresh is given nothing but the list of commands, so they must win without
    // any state the autopilot held.
    GameSession session;
    ASSERT_TRUE(session.Start(level));
    std::string played = session.Play(result.commands);
    std::size_t ending = played.find("\nYou did it ! We have regained the ship's navigation");
    ASSERT_NE(ending, std::string::npos);
    // The ending must come after the echo of the last command: a list that wins early and runs on
    // fails here.
    EXPECT_GT(ending, played.rfind("> " + result.commands.back() + "\n"));
}

}  // namespace
