// quill-level map: the station as a Graphviz graph, laid out by the compass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>

#include "tests/support/QuillLevelRun.h"
#include "tests/support/TempFolder.h"
#include "tools/levelgen/LevelGenerator.h"

namespace {

struct Point {
    double x = 0;
    double y = 0;
};

// One end of a line, labelled with the way to go from the room at that end.
struct WayEnd {
    std::string from;
    std::string to;
    std::string direction;
    std::optional<Point> word;  // where a word of its own is pinned
};

// The lines of the map's rooms, ways and the words of ways, the legend and
// the deck titles left out.
std::vector<std::string> RoomsAndWays(const std::string& map) {
    std::vector<std::string> kept;
    for (const std::string& line : LinesOf(map)) {
        if (line.starts_with("    \"room:") || line.starts_with("    \"way:")) {
            kept.push_back(line);
        }
    }
    return kept;
}

// Each room's pinned position, as written for neato -n.
std::map<std::string, Point> PinnedPositions(const std::string& map) {
    static const std::regex kRoom(R"re(^    "room:([^"]*)" \[label=.*pos="(-?\d+),(-?\d+)!")re");
    std::map<std::string, Point> positions;
    for (const std::string& line : LinesOf(map)) {
        if (std::smatch match; std::regex_search(line, match, kRoom)) {
            positions[match[1]] = {std::stod(match[2]), std::stod(match[3])};
        }
    }
    return positions;
}

// A line's words are on the line, or else in the nodes of words that follow
// it: the word of its tail, then of its head.
std::vector<WayEnd> WayEnds(const std::string& map) {
    static const std::regex kLabelled(
        R"re(^    "room:([^"]*)" -> "room:([^"]*)" \[(?:dir=none, headlabel="([^"]*)", )?taillabel="([^"]*)")re");
    static const std::regex kBare(R"re(^    "room:([^"]*)" -> "room:([^"]*)" \[(dir=none)?)re");
    static const std::regex kWord(
        R"re(^    "way:\d+" \[label="([^"]*)".*pos="(-?\d+),(-?\d+)!")re");
    std::vector<WayEnd> ends;
    std::vector<WayEnd> waiting;  // the ends of the last line whose words follow it
    for (const std::string& line : LinesOf(map)) {
        if (std::smatch match; std::regex_search(line, match, kLabelled)) {
            ends.push_back({match[1], match[2], match[4], {}});
            if (match[3].matched) {
                ends.push_back({match[2], match[1], match[3], {}});
            }
            waiting.clear();
        } else if (std::regex_search(line, match, kBare)) {
            waiting = {{match[1], match[2], "", {}}};
            if (match[3].matched) {
                waiting.push_back({match[2], match[1], "", {}});
            }
        } else if (std::regex_search(line, match, kWord) && !waiting.empty()) {
            waiting.front().direction = match[1];
            waiting.front().word = Point{std::stod(match[2]), std::stod(match[3])};
            ends.push_back(waiting.front());
            waiting.erase(waiting.begin());
        }
    }
    return ends;
}

// Whether `to` lies within 45 degrees of the direction from `from`.
bool LiesThatWay(Point from, Point to, const std::string& direction) {
    double east = to.x - from.x;
    double north = to.y - from.y;
    if (direction == "North") {
        return north > 0 && north >= std::abs(east);
    }
    if (direction == "South") {
        return north < 0 && -north >= std::abs(east);
    }
    if (direction == "East") {
        return east > 0 && east >= std::abs(north);
    }
    return direction == "West" && east < 0 && -east >= std::abs(north);
}

struct CompassCount {
    int ends = 0;
    int drawnThatWay = 0;
};

CompassCount CountCompassEnds(const std::vector<WayEnd>& ends,
                              const std::map<std::string, Point>& positions) {
    CompassCount count;
    for (const WayEnd& end : ends) {
        if (end.direction == "North" || end.direction == "South" || end.direction == "East" ||
            end.direction == "West") {
            ++count.ends;
            count.drawnThatWay +=
                LiesThatWay(positions.at(end.from), positions.at(end.to), end.direction);
        }
    }
    return count;
}

bool AllApart(const std::map<std::string, Point>& positions) {
    std::set<std::pair<double, double>> cells;
    for (const auto& [name, point] : positions) {
        cells.insert({point.x, point.y});
    }
    return cells.size() == positions.size();
}

// station.xml: Hangar (start) North to the Hall and back, a way East left
// empty, a way West to a room that does not exist; the Hall Up to the locked
// Nav Deck and back, so the Nav Deck's deck is drawn above the Hangar's.
TEST(MapCommand, OneNodePerRoomAndOneLinePerWayOrPairOfWays) {
    QuillLevelRun run = RunQuillLevelOn("station.xml", {"map"});
    EXPECT_EQ(
        RoomsAndWays(run.out),
        (std::vector<std::string>{
            R"(    "room:Hall" [label="Hall", pos="368,-456!"];)",
            R"(    "room:Hangar" [label="Hangar\nstart", pos="368,-570!", style="filled", )"
            R"(peripheries=2, fillcolor="#d8f0d8"];)",
            R"(    "room:Nav Deck" [label="Nav Deck\nlocked, key card: Key Card NavDeck", )"
            R"(pos="368,-114!", style="dashed"];)",
            R"(    "room:Nowhere" [label="Nowhere\nno such room", pos="0,-570!", )"
            R"(style="dotted"];)",
            R"(    "room:Hall" -> "room:Hangar" [dir=none, headlabel="North", )"
            R"(taillabel="South"];)",
            R"(    "room:Hall" -> "room:Nav Deck" [dir=none, style=dashed, color="#3060b0"];)",
            R"(    "way:0" [label="Up", shape=plaintext, fontsize=10, width=0, height=0, )"
            R"(fixedsize=shape, pos="409,-448!", fontcolor="#3060b0"];)",
            R"(    "way:1" [label="Down", shape=plaintext, fontsize=10, width=0, height=0, )"
            R"(fixedsize=shape, pos="222,-122!", fontcolor="#3060b0"];)",
            R"(    "room:Hangar" -> "room:Nowhere" [taillabel="West"];)",
        }))
        << run.out;
    EXPECT_NE(run.out.find(R"("deck:1" [label="Deck 1", shape=plaintext, fontsize=16, )"
                           R"(pos="368,0!"];)"),
              std::string::npos);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

// Every mark a room can carry is shown once in the legend, drawn alike, and
// each kind of line with its words.
TEST(MapCommand, TheLegendShowsEachMarkAndLineAsTheRoomsHaveThem) {
    std::string map = RunQuillLevelOn("tools/quest.xml", {"map"}).out +
                      RunQuillLevelOn("station.xml", {"map"}).out;
    std::vector<std::string> legend;
    for (const std::string& line : LinesOf(map)) {
        if (line.starts_with("    \"legend:")) {
            legend.push_back(line);
        }
    }
    for (const char* mark :
         {R"(, style="filled", peripheries=2, fillcolor="#d8f0d8"];)",
          R"(, style="rounded,filled", fillcolor="#d8e8f8"];)", R"(, style="dashed"];)",
          R"(, style="dotted"];)", R"(" [dir=none, style=dashed, color="#3060b0"];)",
          R"(label="Up", shape=plaintext, fontsize=10, width=0, height=0, fixedsize=shape, )",
          R"(, fontcolor="#3060b0"];)"}) {
        auto carries = [&](const std::string& line) {
            return line.find(mark) != std::string::npos;
        };
        EXPECT_TRUE(std::ranges::any_of(RoomsAndWays(map), carries)) << mark;
        EXPECT_TRUE(std::ranges::any_of(legend, carries)) << mark;
    }
    EXPECT_NE(map.find("the word at each end of a line is the way to go from the room at that end"),
              std::string::npos);
    EXPECT_NE(map.find("an arrow: a way with no way back"), std::string::npos);
}

// The legend's rounded room is the wake room of the level's own story, and
// there is none in the legend when the story names no wake room.
TEST(MapCommand, TheLegendNamesTheWakeRoomOfTheLevelsStory) {
    TempFolder folder;
    const std::string noWakeRoom = (folder.path / "no_wake_room.xml").string();
    std::ofstream(noWakeRoom)
        << "<level><pickables><pickable type='weapon'><name>Stick</name><damage>5</damage>"
           "</pickable></pickables><rooms><room name='Hall'><startRoom/><description>A hall."
           "</description><action>Dust.</action><locked>No</locked></room></rooms>"
           "<story><roles><startingWeapon>Stick</startingWeapon></roles></story></level>\n";
    struct Case {
        std::string level;
        std::string wakeRoom;
    };
    const Case cases[] = {
        {FixturePath("tools/quest.xml"), "Med Bay"},
        {SourcePath("Resources/halcyonForge.xml"), "Infirmary"},
        {noWakeRoom, ""},
    };
    for (const Case& each : cases) {
        std::ostringstream out;
        std::ostringstream err;
        ASSERT_EQ(RunQuillLevel({"map", each.level}, out, err), 0) << err.str();
        std::string legend;
        for (const std::string& line : LinesOf(out.str())) {
            if (line.starts_with("    \"legend:")) {
                legend += line + "\n";
            }
        }
        if (each.wakeRoom != "Med Bay") {
            EXPECT_EQ(legend.find("Med Bay"), std::string::npos) << legend;
        }
        if (each.wakeRoom.empty()) {
            EXPECT_EQ(legend.find("where you wake after a knock-out"), std::string::npos) << legend;
        } else {
            EXPECT_NE(legend.find("[label=\"" + each.wakeRoom + "\\nwake-up room\""),
                      std::string::npos)
                << legend;
            EXPECT_NE(legend.find("where you wake after a knock-out once you have been in the " +
                                  each.wakeRoom + ";"),
                      std::string::npos)
                << legend;
        }
    }
}

TEST(MapCommand, FullMapShowsWhatIsInEachRoom) {
    std::vector<std::string> lines =
        RoomsAndWays(RunQuillLevelOn("station.xml", {"map", "--full"}).out);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_TRUE(lines[0].starts_with(
        R"(    "room:Hall" [label="Hall\nconsoles: Left Thruster\ncharacters: Captain", )"));
    EXPECT_TRUE(lines[1].starts_with(
        R"(    "room:Hangar" [label="Hangar\nstart\nitems: HackDex, PainKiller", )"));
    EXPECT_TRUE(lines[2].starts_with(
        R"(    "room:Nav Deck" [label="Nav Deck\nlocked, key card: Key Card NavDeck\nrobots: Android", )"));
}

// quest.xml has a Med Bay and three Mortroids in one room; odd.xml a one-way
// way into a trap, a way back into the same room and a room no way leads to.
TEST(MapCommand, MarksTheMedBayCountsRobotsAndKeepsOneWayArrows) {
    QuillLevelRun quest = RunQuillLevelOn("tools/quest.xml", {"map", "--full"});
    EXPECT_NE(quest.out.find(R"(    "room:Med Bay" [label="Med Bay\nwake-up room\n)"
                             R"(characters: IT Specialist", pos=)"),
              std::string::npos)
        << quest.out;
    EXPECT_NE(quest.out.find(R"(\nrobots: 3 Mortroid", pos=)"), std::string::npos);
    QuillLevelRun odd = RunQuillLevelOn("tools/odd.xml", {"map"});
    EXPECT_NE(odd.out.find(R"(    "room:Hall" -> "room:Lab" [taillabel="East"];)"),
              std::string::npos);
    EXPECT_NE(odd.out.find(R"(    "room:Hangar" -> "room:Hangar" [style=dashed, color="#3060b0"];)"
                           "\n"
                           R"(    "way:2" [label="Down", )"),
              std::string::npos);
    EXPECT_EQ(odd.out.find(R"("room:Hangar" -> "room:Vault")"), std::string::npos);
    EXPECT_NE(odd.out.find(R"(    "room:Vault" -> "room:Hangar" [taillabel="North"];)"),
              std::string::npos);
}

// compass.xml: Annex lies West of Wing, where the Hub already is; Loft is Up
// from the Hub; Island stands alone.
TEST(MapCommand, FollowsTheCompassWhereRoomsCrowdAndStacksTheDecks) {
    std::string map = RunQuillLevelOn("tools/compass.xml", {"map"}).out;
    std::map<std::string, Point> at = PinnedPositions(map);
    ASSERT_EQ(at.size(), 8u) << map;
    EXPECT_TRUE(AllApart(at));
    CompassCount count = CountCompassEnds(WayEnds(map), at);
    EXPECT_EQ(count.ends, 8);
    EXPECT_EQ(count.drawnThatWay, 8);
    const struct {
        const char* above;
        const char* below;
    } kDecks[] = {{"Loft", "Tower"}, {"Loft", "Spire"}, {"Wing", "Island"}, {"Annex", "Island"}};
    for (const auto& [above, below] : kDecks) {
        EXPECT_GT(at[above].y, at[below].y) << above << " over " << below;
    }
}

// A lift joins two rooms at the same place of the station: the deck it
// leads to is set so that its room lies straight above or below.
// two_lifts.xml: from one deck, two lifts to two decks of the level above
// that are not joined, the second lift two rooms West of the first.
TEST(MapCommand, UpAndDownAreDrawnStraightUpAndDown) {
    const struct {
        const char* level;
        int liftEnds;
    } kLevels[] = {{"station.xml", 2}, {"tools/compass.xml", 2}, {"tools/two_lifts.xml", 4}};
    for (const auto& [level, liftEnds] : kLevels) {
        SCOPED_TRACE(level);
        std::string map = RunQuillLevelOn(level, {"map"}).out;
        std::map<std::string, Point> at = PinnedPositions(map);
        int lifts = 0;
        for (const WayEnd& end : WayEnds(map)) {
            if (end.direction == "Up" || end.direction == "Down") {
                ++lifts;
                EXPECT_EQ(at[end.from].x, at[end.to].x) << end.from << " " << end.direction;
                EXPECT_EQ(at[end.to].y > at[end.from].y, end.direction == "Up") << end.from;
            }
        }
        EXPECT_EQ(lifts, liftEnds);
        EXPECT_TRUE(AllApart(at));
    }
}

// The word of every way drawn apart from its line lies at the room it
// leaves, not half way along the line: nearer to that room than to the room
// the way leads to. crowded_ways.xml has ways in directions other than the
// six, some of them with a way back.
TEST(MapCommand, AWordOfItsOwnLiesAtTheRoomItLeaves) {
    for (const char* level : {"tools/crowded_ways.xml", "tools/odd.xml", "station.xml"}) {
        SCOPED_TRACE(level);
        std::string map = RunQuillLevelOn(level, {"map"}).out;
        std::map<std::string, Point> at = PinnedPositions(map);
        int words = 0;
        for (const WayEnd& end : WayEnds(map)) {
            if (!end.word || end.from == end.to) {
                continue;
            }
            ++words;
            auto distance = [&](const Point& room) {
                return std::hypot(room.x - end.word->x, room.y - end.word->y);
            };
            EXPECT_LT(distance(at[end.from]), distance(at[end.to]))
                << end.from << " " << end.direction << " to " << end.to;
        }
        EXPECT_GE(words, 2);
    }
}

// Routing the lines around the rooms takes neato time that grows with the
// cube of the rooms; past 100 rooms they are straight.
TEST(MapCommand, LinesAreRoutedAroundTheRoomsUpTo100Rooms) {
    TempFolder folder;
    const struct {
        int rooms;
        const char* splines;
    } kStations[] = {{8, "true"}, {100, "true"}, {101, "false"}, {3'000, "false"}};
    for (const auto& [rooms, splines] : kStations) {
        std::filesystem::path level = folder.path / (std::to_string(rooms) + ".xml");
        WriteGeneratedLevel(level, rooms);
        std::ostringstream out;
        std::ostringstream err;
        ASSERT_EQ(RunQuillLevel({"map", level.string()}, out, err), 0) << err.str();
        EXPECT_EQ(LinesOf(out.str()).at(1),
                  "    graph [splines=" + std::string(splines) + ", fontname=\"Helvetica\"];")
            << rooms << " rooms";
    }
}

TEST(MapCommand, AGeneratedStationIsDrawnAsItsGrid) {
    TempFolder folder;
    std::filesystem::path level = folder.path / "station.xml";
    WriteGeneratedLevel(level, 2'000);
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunQuillLevel({"map", level.string()}, out, err), 0) << err.str();
    std::map<std::string, Point> at = PinnedPositions(out.str());
    EXPECT_EQ(at.size(), 2'000u);
    EXPECT_TRUE(AllApart(at));
    CompassCount count = CountCompassEnds(WayEnds(out.str()), at);
    EXPECT_GT(count.ends, 2'000);
    EXPECT_EQ(count.drawnThatWay, count.ends);
}

// What Graphviz draws of the shipped station: each room's centre as neato -n
// places it, read back from its plain output.
std::map<std::string, Point> DrawnPositions(const std::string& map, const TempFolder& folder) {
    std::filesystem::path dot = folder.path / "map.dot";
    std::filesystem::path plain = folder.path / "map.plain";
    std::ofstream(dot) << map;
    std::string command = "neato -n -Tplain -o '" + plain.string() + "' '" + dot.string() + "'";
    if (std::system(command.c_str()) != 0) {
        return {};
    }
    static const std::regex kNode(R"re(^node "room:([^"]*)" (-?[\d.]+) (-?[\d.]+) )re");
    std::map<std::string, Point> positions;
    std::ifstream lines(plain);
    for (std::string line; std::getline(lines, line);) {
        if (std::smatch match; std::regex_search(line, match, kNode)) {
            positions[match[1]] = {std::stod(match[2]), std::stod(match[3])};
        }
    }
    return positions;
}

// The ways North, South, East and West the shipped level names, counted in its text.
int CompassWaysInShippedLevel() {
    std::ifstream file(SourcePath("Resources/gameLevel.xml"));
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    static const std::regex kWay(R"re(<room direction='(North|South|East|West)'>[^<]+</room>)re");
    return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), kWay),
                                          std::sregex_iterator()));
}

TEST(MapCommand, DrawsNineInTenEndsOfTheShippedStationsWaysTheirWay) {
    if (std::system("neato -V >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "Graphviz's neato is not installed (tools/install-deps.sh map)";
    }
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunQuillLevel({"map", SourcePath("Resources/gameLevel.xml")}, out, err), 0);
    TempFolder folder;
    std::map<std::string, Point> drawn = DrawnPositions(out.str(), folder);
    ASSERT_FALSE(drawn.empty()) << "neato drew nothing";
    CompassCount count = CountCompassEnds(WayEnds(out.str()), drawn);
    EXPECT_EQ(count.ends, CompassWaysInShippedLevel());
    EXPECT_GE(count.drawnThatWay * 10, count.ends * 9)
        << count.drawnThatWay << " of " << count.ends << " ends drawn their way";
    EXPECT_TRUE(AllApart(drawn));
}

// A box in points, as Graphviz draws it (y grows upwards).
struct Box {
    double left = 0;
    double bottom = 0;
    double right = 0;
    double top = 0;
    std::string what;
    double size = 0;  // of a text's font
};

bool Overlap(const Box& a, const Box& b) {
    constexpr double kTouch = 0.01;
    return a.left < b.right - kTouch && b.left < a.right - kTouch && a.bottom < b.top - kTouch &&
           b.bottom < a.top - kTouch;
}

std::string Describe(const Box& box) {
    std::ostringstream text;
    text << '"' << box.what << "\" at (" << box.left << ", " << box.bottom << ")-(" << box.right
         << ", " << box.top << ")";
    return text.str();
}

// The texts of one xdot drawing attribute: "T x y justification width n -text"
// for each, its font size from the "F size n -font" before it. The box runs
// from the baseline less a fifth of the size to four fifths above it.
void ReadTexts(const std::string& ops, std::vector<Box>& texts) {
    std::istringstream in(ops);
    auto text = [&](std::size_t count) {
        in >> std::ws;
        in.get();  // the '-' before the bytes
        std::string bytes(count, '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(count));
        return bytes;
    };
    double size = 14;
    for (std::string op; in >> op;) {
        std::size_t count = 0;
        if (op == "F") {
            in >> size >> count;
            text(count);
        } else if (op == "c" || op == "C" || op == "S") {
            in >> count;
            text(count);
        } else if (op == "t") {
            in >> count;
        } else if (op == "T") {
            double x = 0;
            double y = 0;
            int justify = 0;
            double width = 0;
            in >> x >> y >> justify >> width >> count;
            double left = justify < 0 ? x : justify > 0 ? x - width : x - width / 2;
            texts.push_back(
                {left, y - size / 5, left + width, y + size * 4 / 5, text(count), size});
        } else {
            ADD_FAILURE() << "an xdot operation this test does not read: " << op << " in " << ops;
            return;
        }
    }
}

struct Drawing {
    std::vector<Box> texts;      // every text drawn: rooms, words of ways, decks, legend
    std::vector<Box> wayWords;   // the words of the ways, at their font size of 10 points
    std::vector<Box> roomBoxes;  // the boxes of the rooms and of the legend's sample rooms
};

// What neato -n draws of a map: each text with its box, from Graphviz's xdot
// output, and each box-shaped node, from its plain output.
Drawing Draw(const std::string& map, const TempFolder& folder) {
    std::filesystem::path dot = folder.path / "map.dot";
    std::filesystem::path xdot = folder.path / "map.xdot";
    std::filesystem::path plain = folder.path / "map.plain";
    std::ofstream(dot) << map;
    std::string command = "neato -n -Txdot -o '" + xdot.string() + "' -Tplain -o '" +
                          plain.string() + "' '" + dot.string() + "'";
    Drawing drawing;
    if (std::system(command.c_str()) != 0) {
        ADD_FAILURE() << "neato failed on the map";
        return drawing;
    }
    std::ifstream xdotFile(xdot);
    std::string output((std::istreambuf_iterator<char>(xdotFile)),
                       std::istreambuf_iterator<char>());
    // Graphviz breaks long strings with a backslash at the end of a line.
    output = std::regex_replace(output, std::regex("\\\\\n"), "");
    static const std::regex kDrawing(R"re(_(?:l|hl|tl|xl)draw_="((?:[^"\\]|\\.)*)")re");
    for (auto match = std::sregex_iterator(output.begin(), output.end(), kDrawing);
         match != std::sregex_iterator(); ++match) {
        std::string ops = std::regex_replace((*match)[1].str(), std::regex(R"(\\(.))"), "$1");
        ReadTexts(ops, drawing.texts);
    }
    for (const Box& text : drawing.texts) {
        if (text.size == 10) {
            drawing.wayWords.push_back(text);
        }
    }
    static const std::regex kNode(
        R"re(^node ("[^"]*"|\S+) (-?[\d.]+) (-?[\d.]+) ([\d.]+) ([\d.]+) .* box )re");
    std::ifstream lines(plain);
    for (std::string line; std::getline(lines, line);) {
        if (std::smatch match; std::regex_search(line, match, kNode)) {
            double x = std::stod(match[2]) * 72;
            double y = std::stod(match[3]) * 72;
            double halfWidth = std::stod(match[4]) * 36;
            double halfHeight = std::stod(match[5]) * 36;
            drawing.roomBoxes.push_back(
                {x - halfWidth, y - halfHeight, x + halfWidth, y + halfHeight, match[1]});
        }
    }
    return drawing;
}

// No text of the map is drawn over another, and no word of a way over a
// room: on levels whose rooms have ways in all six directions and others,
// ways back in another direction, ways into the same room, and on the
// shipped station.
TEST(MapCommand, NoTwoLabelsOverlapInGraphvizsDrawing) {
    if (std::system("neato -V >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "Graphviz's neato is not installed (tools/install-deps.sh map)";
    }
    TempFolder folder;
    std::filesystem::path generated = folder.path / "generated.xml";
    WriteGeneratedLevel(generated, 50);  // neato routes 300 rooms in minutes
    std::filesystem::path straight = folder.path / "straight.xml";
    WriteGeneratedLevel(straight, 300);  // lines drawn straight
    const struct {
        std::string level;
        bool full;
        std::size_t leastWords;  // every way and the legend's five, so that no word is lost
    } kLevels[] = {
        {FixturePath("tools/crowded_ways.xml"), false, 33},
        {FixturePath("tools/crowded_ways.xml"), true, 33},
        {FixturePath("tools/quest.xml"), false, 23},
        {FixturePath("tools/odd.xml"), false, 17},
        {FixturePath("tools/compass.xml"), false, 15},
        {FixturePath("exploration.xml"), false, 18},
        {SourcePath("Resources/gameLevel.xml"), false, 40},
        {SourcePath("Resources/gameLevel.xml"), true, 40},
        {generated.string(), false, 150},
        {straight.string(), false, 1'000},
    };
    for (const auto& [level, full, leastWords] : kLevels) {
        SCOPED_TRACE(level + (full ? " --full" : ""));
        std::vector<std::string> arguments = {"map", level};
        if (full) {
            arguments.push_back("--full");
        }
        std::ostringstream out;
        std::ostringstream err;
        ASSERT_EQ(RunQuillLevel(arguments, out, err), 0) << err.str();
        Drawing drawing = Draw(out.str(), folder);
        EXPECT_GE(drawing.wayWords.size(), leastWords);
        EXPECT_GT(drawing.roomBoxes.size(), 4u);
        int overlaps = 0;
        for (std::size_t one = 0; one < drawing.texts.size(); ++one) {
            for (std::size_t other = one + 1; other < drawing.texts.size(); ++other) {
                if (Overlap(drawing.texts[one], drawing.texts[other]) && ++overlaps <= 10) {
                    ADD_FAILURE() << Describe(drawing.texts[one]) << " overlaps "
                                  << Describe(drawing.texts[other]);
                }
            }
        }
        for (const Box& word : drawing.wayWords) {
            for (const Box& room : drawing.roomBoxes) {
                if (Overlap(word, room) && ++overlaps <= 10) {
                    ADD_FAILURE() << "the word " << Describe(word) << " lies on the room "
                                  << Describe(room);
                }
            }
        }
        EXPECT_EQ(overlaps, 0);
    }
}

TEST(MapCommand, DrawsNothingOfALevelTheGameRefuses) {
    QuillLevelRun run = RunQuillLevelOn("tools/broken.xml", {"map"});
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("FILE:4: error: <pickable> has no <name>\n")) << run.err;
    EXPECT_EQ(run.status, 1);
}

}  // namespace

namespace {

// A room's name holding an escape sequence or a Latin-1 byte: the map shows
// the one as the game does at a terminal and the other as "?", so that the
// terminal takes no order from it and Graphviz's SVG stays valid XML.
TEST(MapCommand, LabelsHoldNoControlCharacterAndNoByteThatIsNoUtf8) {
    TempFolder folder;
    std::string path = (folder.path / "odd names.xml").string();
    std::ofstream(path, std::ios::binary)
        << "<level><pickables><pickable type='weapon'><name>Pulse Rifle</name>"
           "<damage>25</damage></pickable></pickables><rooms>"
           "<room name='Bay&#27;]2;owned&#7;'><startRoom/><description>A.</description>"
           "<action>B.</action><locked>No</locked>"
           "<waypoint><room direction='East'>Caf\xE9 \xC2\x9B</room></waypoint></room>"
           "<room name='Caf\xE9 \xC2\x9B'><description>C.</description><action>D.</action>"
           "<locked>No</locked><waypoint><room direction='West'>Bay&#27;]2;owned&#7;</room>"
           "</waypoint></room></rooms></level>";
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunQuillLevel({"map", path}, out, err), 0) << err.str();
    std::string map = out.str();
    EXPECT_NE(map.find("Bay^[]2;owned^G"), std::string::npos) << map;
    EXPECT_NE(map.find("Caf? M-^["), std::string::npos) << map;
    for (char c : map) {
        auto byte = static_cast<unsigned char>(c);
        EXPECT_TRUE(byte >= 0x20 || c == '\n') << "byte " << int(byte);
    }
    EXPECT_EQ(map.find("\xC2\x9B"), std::string::npos);
    if (std::system("neato -V >/dev/null 2>&1 && xmllint --version >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "neato or xmllint is not installed (tools/install-deps.sh test)";
    }
    std::filesystem::path dot = folder.path / "map.dot";
    std::filesystem::path svg = folder.path / "map.svg";
    std::ofstream(dot, std::ios::binary) << map;
    std::string draw = "neato -n -Tsvg -o '" + svg.string() + "' '" + dot.string() + "'";
    ASSERT_EQ(std::system(draw.c_str()), 0);
    std::string lint = "xmllint --noout '" + svg.string() + "'";
    EXPECT_EQ(std::system(lint.c_str()), 0) << "the SVG is no valid XML";
}

}  // namespace
