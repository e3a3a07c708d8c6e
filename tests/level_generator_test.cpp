// The generated stations of tools/levelgen: the game takes them at every size,
// the level tool finds nothing wrong with them, and the autopilot wins them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <queue>
#include <set>
#include <stdexcept>
#include <streambuf>

#include "tests/support/QuillLevelRun.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestFiles.h"
#include "tools/levelgen/LevelGenerator.h"
#include "world/Player.h"
#include "world/World.h"

namespace {

const char* const kNavOfficerText =
    "\nYou did it ! We have regained the ship's navigation controls. We are being re-routed to "
    "safe location.\nThank you for helping us ! Captain sends his regards. \n";

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

struct Size {
    int rooms;
    unsigned seed;
};

std::string Describe(const Size& size) {
    return std::to_string(size.rooms) + " rooms, seed " + std::to_string(size.seed);
}

// The fixture level of the transcripts is the generator's own output: a change
// of the generator shows here first, and on every platform alike.
TEST(LevelGenerator, SameRoomsAndSeedGiveTheSameLevel) {
    EXPECT_EQ(GenerateLevel(8, 1), ReadFile(FixturePath("generated/station-8.xml")));
    EXPECT_EQ(GenerateLevel(8), GenerateLevel(8, 1));
    EXPECT_EQ(GenerateLevel(500, 7), GenerateLevel(500, 7));
    EXPECT_NE(GenerateLevel(500, 7), GenerateLevel(500, 8));
    EXPECT_NE(GenerateLevel(500, 7), GenerateLevel(501, 7));

    TempFolder folder;
    WriteGeneratedLevel(folder.path / "level.xml", 64, 3);
    EXPECT_EQ(ReadFile(folder.path / "level.xml"), GenerateLevel(64, 3));
    EXPECT_THROW(WriteGeneratedLevel(folder.path / "no-such-folder" / "level.xml", 64),
                 std::runtime_error);
}

// A large station's text, pinned by its size and FNV-1a hash: every room of
// it is worked out on its own as it is written, and a change of any of the
// shuffles that place its contents shows here, on every platform alike.
TEST(LevelGenerator, ALargeStationIsAlwaysTheSameText) {
    struct Fnv1a : std::streambuf {
        std::uint64_t hash = 0xcbf29ce484222325ull;
        std::uint64_t size = 0;
        int_type overflow(int_type c) override {
            if (!traits_type::eq_int_type(c, traits_type::eof())) {
                char byte = traits_type::to_char_type(c);
                xsputn(&byte, 1);
            }
            return traits_type::not_eof(c);
        }
        std::streamsize xsputn(const char* text, std::streamsize count) override {
            for (std::streamsize at = 0; at < count; ++at) {
                hash = (hash ^ static_cast<unsigned char>(text[at])) * 0x100000001b3ull;
            }
            size += static_cast<std::uint64_t>(count);
            return count;
        }
    } digest;
    std::ostream out(&digest);
    PrintGeneratedLevel(out, 70'000, 3);
    EXPECT_EQ(digest.size, 51'694'620u);
    EXPECT_EQ(digest.hash, 0x7236de4fd165cfe1ull);
}

TEST(LevelGenerator, TooFewOrTooManyRoomsAreRefused) {
    EXPECT_THROW(GenerateLevel(kFewestGeneratedRooms - 1), std::invalid_argument);
    EXPECT_THROW(GenerateLevel(0), std::invalid_argument);
    EXPECT_THROW(GenerateLevel(-8), std::invalid_argument);
    EXPECT_THROW(GenerateLevel(kMostGeneratedRooms + 1), std::invalid_argument);
    EXPECT_NO_THROW(GenerateLevel(kFewestGeneratedRooms));
}

// Takes the first bytes it is given, then refuses every write, counting them.
class FullDisk : public std::streambuf {
public:
    explicit FullDisk(std::size_t roomGiven) : room(roomGiven) {}
    int refusals = 0;

protected:
    std::streamsize xsputn(const char*, std::streamsize count) override {
        if (static_cast<std::size_t>(count) > room) {
            ++refusals;
            return 0;
        }
        room -= static_cast<std::size_t>(count);
        return count;
    }
    int_type overflow(int_type) override {
        ++refusals;
        return traits_type::eof();
    }

private:
    std::size_t room;
};

// A generation as large as allowed stops at the first write refused, and
// says so; a file that cannot be written is named.
TEST(LevelGenerator, StopsAtTheFirstWriteRefused) {
    FullDisk disk(200'000);
    std::ostream out(&disk);
    EXPECT_THROW(PrintGeneratedLevel(out, kMostGeneratedRooms), std::runtime_error);
    EXPECT_EQ(disk.refusals, 1);
    try {
        WriteGeneratedLevel("/dev/full", kFewestGeneratedRooms);
        ADD_FAILURE() << "/dev/full took the level";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "cannot write /dev/full: No space left on device");
    }
}

int RobotsOfKind(const World& world, const std::string& kind) {
    int robots = 0;
    for (const auto& [name, room] : world.rooms) {
        robots += static_cast<int>(room->enemies.Count(kind));
    }
    return robots;
}

// Every room reached from the start room along the ways; every way leads to a
// room with a way back.
void ExpectOneConnectedStation(const World& world, const Room* start) {
    std::set<const Room*> reached = {start};
    std::queue<const Room*> next;
    next.push(start);
    while (!next.empty()) {
        const Room* room = next.front();
        next.pop();
        for (const auto& [direction, target] : room->waypoints) {
            const Room* neighbour = world.FindRoom(target);
            ASSERT_NE(neighbour, nullptr) << room->name << " " << direction << " " << target;
            EXPECT_TRUE(std::ranges::any_of(
                neighbour->waypoints, [&](const auto& way) { return way.second == room->name; }))
                << "no way back from " << target << " to " << room->name;
            if (reached.insert(neighbour).second) {
                next.push(neighbour);
            }
        }
    }
    EXPECT_EQ(reached.size(), world.rooms.size());
}

// Start-up reads, checks and loads each level as the game does; the World
// then holds as many rooms as asked for, and items, consoles, characters and
// robots in proportion to them.
TEST(LevelGenerator, TheGameLoadsItAtEverySizeWithThingsInProportion) {
    TempFolder folder;
    for (Size size : {Size{8, 1}, Size{99, 2}, Size{1000, 3}, Size{10000, 4}}) {
        SCOPED_TRACE(Describe(size));
        std::filesystem::path level = folder.path / "level.xml";
        WriteGeneratedLevel(level, size.rooms, size.seed);
        GameSession session;
        ASSERT_TRUE(session.Start(level.string())) << session.console.Output();

        const World& world = World::GetInstance();
        const Player& player = Player::GetInstance();
        int rooms = size.rooms;
        EXPECT_EQ(world.rooms.size(), static_cast<std::size_t>(rooms));
        EXPECT_EQ(world.pickables.size(), 14u + rooms / 4);
        EXPECT_EQ(world.specials.size(), 5u + rooms / 20);
        EXPECT_EQ(world.friendlies.size(), 5u + rooms / 25);
        EXPECT_EQ(RobotsOfKind(world, "Ingenoid"), rooms / 25);
        EXPECT_EQ(RobotsOfKind(world, "Mortroid"), rooms / 100);
        EXPECT_EQ(RobotsOfKind(world, "Dreadbot"), rooms / 250);
        int androids = RobotsOfKind(world, "Android");
        EXPECT_GE(androids, 1);
        EXPECT_LE(androids, 3 * (rooms / 5));

        ASSERT_NE(player.startRoom, nullptr);
        EXPECT_EQ(player.currentRoom, player.startRoom);
        EXPECT_TRUE(player.startRoom->enemies.Empty());
        const Room* navDeck = world.FindRoom("Nav Deck");
        ASSERT_NE(navDeck, nullptr);
        EXPECT_TRUE(navDeck->locked);
        EXPECT_EQ(navDeck->keycard, "Key Card NavDeck");
        EXPECT_NE(world.FindRoom("Med Bay"), nullptr);
        ExpectOneConnectedStation(world, player.startRoom);
    }
}

// The generator places what it defines by places in shuffles of the rooms,
// so that no two things share a place: every console and character stands
// in exactly one room, every item of the stores lies in exactly one or is
// handed out by one of the crew, and no hostile robot stands in a room the
// quest needs. 4,099 rooms leave 4,097 open ones, just past a power of four,
// where the shuffles walk the furthest.
TEST(LevelGenerator, EveryThingStandsInOneRoomAndTheQuestsRoomsHaveNoHostileRobots) {
    TempFolder folder;
    for (Size size : {Size{20, 1}, Size{4099, 8}}) {
        SCOPED_TRACE(Describe(size));
        std::filesystem::path level = folder.path / "level.xml";
        WriteGeneratedLevel(level, size.rooms, size.seed);
        GameSession session;
        ASSERT_TRUE(session.Start(level.string())) << session.console.Output();
        const World& world = World::GetInstance();

        std::map<std::string, int> roomsOf;
        for (const auto& [name, room] : world.rooms) {
            for (const auto& [thing, copies] : room->pickables) {
                EXPECT_EQ(copies, 1) << thing << " in " << name;
                ++roomsOf[thing];
            }
            for (const auto& [thing, kind] : room->specials) {
                ++roomsOf[thing];
            }
            for (const auto& [thing, character] : room->friendlies) {
                ++roomsOf[thing];
            }
            // The quest's own things have names without a number.
            auto quests = [](const auto& thing) {
                return thing.first != "PainKiller" &&
                       thing.first.find_first_of("0123456789") == std::string::npos;
            };
            if (name == "Med Bay" || std::ranges::any_of(room->pickables, quests) ||
                std::ranges::any_of(room->specials, quests) ||
                std::ranges::any_of(room->friendlies, quests)) {
                for (const char* kind : {"Ingenoid", "Mortroid", "Dreadbot"}) {
                    EXPECT_EQ(room->enemies.Count(kind), 0u) << kind << " in " << name;
                }
            }
        }
        for (const auto& [name, special] : world.specials) {
            EXPECT_EQ(roomsOf[name], 1) << name;
        }
        std::map<std::string, int> handedOut;
        for (const auto& [name, character] : world.friendlies) {
            EXPECT_EQ(roomsOf[name], 1) << name;
            ++handedOut[character->reward];
        }
        // An item of the stores lies in one room, or one of the crew hands it out.
        int storeItems = 0;
        for (const auto& [name, item] : world.pickables) {
            if (std::isdigit(static_cast<unsigned char>(name.back())) != 0) {
                ++storeItems;
                EXPECT_EQ(roomsOf[name] + handedOut[name], 1) << name;
            }
        }
        EXPECT_EQ(storeItems, size.rooms / 4);
    }
}

// The largest size also keeps the tool's warnings from asking every room about
// every other: that took 38 seconds for 10,000 rooms.
TEST(LevelGenerator, TheLevelToolFindsNoErrorAndNothingToWarnAbout) {
    TempFolder folder;
    for (Size size :
         {Size{8, 1}, Size{8, 2}, Size{25, 1}, Size{100, 5}, Size{1000, 6}, Size{10000, 7}}) {
        SCOPED_TRACE(Describe(size));
        std::filesystem::path level = folder.path / "level.xml";
        WriteGeneratedLevel(level, size.rooms, size.seed);
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunQuillLevel({"check", level.string()}, out, err), 0);
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(err.str(), "");
    }
}

// The autopilot wins stations of every size, and its commands, typed into a
// fresh game, win it: the ending plays once, at the last command. Nothing
// calls for a PainKiller where no robot is attacked.
TEST(LevelGenerator, TheAutopilotWinsAndItsCommandsWinAFreshGame) {
    TempFolder folder;
    for (Size size :
         {Size{8, 1}, Size{8, 6}, Size{30, 2}, Size{100, 3}, Size{500, 4}, Size{2000, 5}}) {
        SCOPED_TRACE(Describe(size));
        std::filesystem::path level = folder.path / "level.xml";
        WriteGeneratedLevel(level, size.rooms, size.seed);
        std::ostringstream out;
        std::ostringstream err;
        ASSERT_EQ(RunQuillLevel({"check", "--walkthrough", level.string()}, out, err), 0)
            << out.str();
        std::vector<std::string> commands = LinesOf(out.str());
        ASSERT_FALSE(commands.empty());
        EXPECT_EQ(commands.back(), "Talk Nav Officer");
        if (std::ranges::none_of(commands, [](const std::string& command) {
                return command.starts_with("Attack ");
            })) {
            EXPECT_EQ(std::ranges::count(commands, "Take PainKiller"), 0);
        }

        GameSession session;
        ASSERT_TRUE(session.Start(level.string()));
        std::string played = session.Play(commands);
        EXPECT_EQ(Occurrences(played, kNavOfficerText), 1u);
        EXPECT_GT(played.find(kNavOfficerText), played.rfind("> Talk Nav Officer"));
    }
}

}  // namespace
