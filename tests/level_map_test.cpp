// quill-level map: the station as a Graphviz graph.
#include <gtest/gtest.h>

#include "tests/support/QuillLevelRun.h"

namespace {

// station.xml: Hangar (start) North to the Hall and back, a way East left
// empty, a way West to a room that does not exist; the Hall Up to the locked
// Nav Deck and back. Two-headed edges point away from the start room.
TEST(LevelMap, OneNodePerRoomAndOneEdgePerWayOrPairOfWays) {
    QuillLevelRun run = RunQuillLevelOn("station.xml", {"map"});
    EXPECT_EQ(run.out,
              "digraph station {\n"
              "    node [shape=box];\n"
              "    \"Hall\" [label=\"Hall\"];\n"
              "    \"Hangar\" [label=\"Hangar\\nstart\", peripheries=2];\n"
              "    \"Nav Deck\" [label=\"Nav Deck\\nlocked, key card: Key Card NavDeck\", "
              "style=dashed];\n"
              "    \"Hangar\" -> \"Hall\" [dir=both, taillabel=\"North\", headlabel=\"South\"];\n"
              "    \"Hall\" -> \"Nav Deck\" [dir=both, taillabel=\"Up\", headlabel=\"Down\"];\n"
              "    \"Hangar\" -> \"Nowhere\" [label=\"West\"];\n"
              "    \"Nowhere\" [label=\"Nowhere\\nno such room\", style=dotted];\n"
              "}\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

TEST(LevelMap, FullMapShowsWhatIsInEachRoom) {
    QuillLevelRun run = RunQuillLevelOn("station.xml", {"map", "--full"});
    std::vector<std::string> lines = LinesOf(run.out);
    ASSERT_EQ(lines.size(), 10u) << run.out;
    EXPECT_EQ(lines[2],
              "    \"Hall\" [label=\"Hall\\nconsoles: Left Thruster\\ncharacters: Captain\"];");
    EXPECT_EQ(lines[3],
              "    \"Hangar\" [label=\"Hangar\\nstart\\nitems: HackDex, PainKiller\", "
              "peripheries=2];");
    EXPECT_EQ(lines[4],
              "    \"Nav Deck\" [label=\"Nav Deck\\nlocked, key card: Key Card NavDeck\\nrobots: "
              "Android\", style=dashed];");
    EXPECT_EQ(run.status, 0);
}

// quest.xml has a Med Bay and three Mortroids in one room; odd.xml a one-way
// way into a trap, a way back into the same room and a room no way leads to.
TEST(LevelMap, MarksTheMedBayCountsRobotsAndKeepsOneWayArrows) {
    QuillLevelRun quest = RunQuillLevelOn("tools/quest.xml", {"map", "--full"});
    EXPECT_NE(quest.out.find("    \"Med Bay\" [label=\"Med Bay\\nwake-up room after a knock-out\\n"
                             "characters: IT Specialist\", style=rounded];\n"),
              std::string::npos)
        << quest.out;
    EXPECT_NE(quest.out.find("\\nrobots: 3 Mortroid\"];\n"), std::string::npos);
    QuillLevelRun odd = RunQuillLevelOn("tools/odd.xml", {"map"});
    EXPECT_NE(odd.out.find("    \"Hall\" -> \"Lab\" [label=\"East\"];\n"), std::string::npos);
    EXPECT_NE(odd.out.find("    \"Hangar\" -> \"Hangar\" [label=\"Down\"];\n"), std::string::npos);
    EXPECT_EQ(odd.out.find("\"Hangar\" -> \"Vault\""), std::string::npos);
    EXPECT_NE(odd.out.find("    \"Vault\" -> \"Hangar\" [label=\"North\"];\n"), std::string::npos);
}

TEST(LevelMap, DrawsNothingOfALevelTheGameRefuses) {
    QuillLevelRun run = RunQuillLevelOn("tools/broken.xml", {"map"});
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("FILE:4: error: <pickable> has no <name>\n")) << run.err;
    EXPECT_EQ(run.status, 1);
}

}  // namespace
