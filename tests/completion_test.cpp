// What Tab offers at the prompt: the command words, then for each command
// what it can take in the state the game is in.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/Completion.h"
#include "game/JsonText.h"
#include "game/Parser.h"
#include "game/Suggestions.h"
#include "tests/support/GameSession.h"
#include "tests/support/TempFolder.h"
#include "world/Player.h"
#include "world/Room.h"

namespace {

using Names = std::vector<std::string>;

Names Candidates(const std::string& typed, const std::filesystem::path& folder = ".") {
    return CompleteLine(typed, Player::GetInstance(), folder).candidates;
}

std::string Added(const std::string& typed, const std::filesystem::path& folder = ".") {
    return CompletionText(CompleteLine(typed, Player::GetInstance(), folder), typed);
}

// A game on the level with the lines played; the session keeps the world alive.
void PlayOn(GameSession& session, const std::string& fixture, const Names& lines) {
    ASSERT_TRUE(session.Start(FixturePath(fixture)));
    session.Play(lines);
}

TEST(Completion, CommandWordsInByteOrder) {
    GameSession session;
    PlayOn(session, "exploration.xml", {});
    EXPECT_EQ(Candidates(""), (Names{"Activate", "Attack", "Drop", "Examine", "Go", "Hack", "Help",
                                     "List", "Load", "Quit", "Save", "Take", "Talk", "Use"}));
    EXPECT_EQ(Candidates("T"), (Names{"Take", "Talk"}));
    EXPECT_EQ(Candidates("A"), (Names{"Activate", "Attack"}));
    EXPECT_EQ(Candidates("Examine"), (Names{"Examine"}));
    // Command words are case-sensitive, as the parser is.
    EXPECT_EQ(Candidates("ex"), Names{});
    EXPECT_EQ(Candidates("X"), Names{});
}

TEST(Completion, CommandWordTextAndItsBlank) {
    GameSession session;
    PlayOn(session, "exploration.xml", {});
    EXPECT_EQ(Added("Ex"), "amine ");
    EXPECT_EQ(Added("Examine"), " ");
    EXPECT_EQ(Added("G"), "o ");
    // Both work alone at the prompt, so no blank follows them.
    EXPECT_EQ(Added("He"), "lp");
    EXPECT_EQ(Added("Q"), "uit");
    EXPECT_EQ(Added("Quit"), "");
    // Only what all candidates share.
    EXPECT_EQ(Added("T"), "a");
    EXPECT_EQ(Added("Ta"), "");
    EXPECT_EQ(Added("Ac"), "tivate ");
    EXPECT_EQ(Added(""), "");
    EXPECT_EQ(Added("Zap"), "");
}

TEST(Completion, BlanksBeforeTheCommandWordAreSkipped) {
    GameSession session;
    PlayOn(session, "exploration.xml", {});
    Completion completion = CompleteLine("  \tEx", Player::GetInstance(), ".");
    EXPECT_EQ(completion.start, 3u);
    EXPECT_TRUE(completion.commandWord);
    EXPECT_EQ(completion.candidates, Names{"Examine"});
    EXPECT_EQ(Added("   Go N"), "orth");
}

TEST(Completion, EachCommandInTheStartRoom) {
    // The Airlock: four ways out, nothing lying about, no one there.
    GameSession session;
    PlayOn(session, "exploration.xml", {});
    EXPECT_EQ(Candidates("Go "), (Names{"East", "North", "South", "West"}));
    EXPECT_EQ(Candidates("Take "), Names{});
    EXPECT_EQ(Candidates("Drop "), Names{"Pulse Rifle"});
    EXPECT_EQ(Candidates("Use "), Names{"Pulse Rifle"});
    EXPECT_EQ(Candidates("Examine "), (Names{"Pulse Rifle", "Room"}));
    EXPECT_EQ(Candidates("Talk "), Names{});
    EXPECT_EQ(Candidates("Attack "), Names{});
    EXPECT_EQ(Candidates("Hack "), Names{});
    EXPECT_EQ(Candidates("Activate "), Names{});
    EXPECT_EQ(Candidates("List "), Names{"Inventory"});
    EXPECT_EQ(Candidates("Help "), Names{});
    EXPECT_EQ(Candidates("Quit "), Names{});
}

TEST(Completion, EachCommandInAFullRoom) {
    // The Corridor: items, two characters, a console, two Androids and four ways out.
    GameSession session;
    PlayOn(session, "exploration.xml", {"Go North"});
    EXPECT_EQ(Candidates("Go "), (Names{"East", "South", "Up", "West"}));
    EXPECT_EQ(Candidates("Take "), (Names{"HackDex", "Key Card", "PainKiller"}));
    EXPECT_EQ(Candidates("Drop "), Names{"Pulse Rifle"});
    EXPECT_EQ(Candidates("Use "), Names{"Pulse Rifle"});
    EXPECT_EQ(Candidates("Talk "), (Names{"Captain", "Cook"}));
    // Robots by kind, each kind once however many there are.
    EXPECT_EQ(Candidates("Attack "), Names{"Android"});
    EXPECT_EQ(Candidates("Hack "), Names{"Android"});
    EXPECT_EQ(Candidates("Activate "), Names{"Left Thruster"});
    EXPECT_EQ(Candidates("List "), Names{"Inventory"});
    EXPECT_EQ(Candidates("Examine "),
              (Names{"Android", "Captain", "Cook", "HackDex", "Key Card", "Left Thruster",
                     "PainKiller", "Pulse Rifle", "Room"}));
    EXPECT_EQ(Candidates("Examine C"), (Names{"Captain", "Cook"}));
}

TEST(Completion, ItemsFollowThePlayer) {
    GameSession session;
    PlayOn(session, "exploration.xml", {"Go North", "Take Key Card", "Take PainKiller", "Go Up"});
    // On the Nav Deck, opened with the key card: the items went along.
    EXPECT_EQ(Candidates("Take "), Names{});
    EXPECT_EQ(Candidates("Drop "), (Names{"Key Card", "PainKiller", "Pulse Rifle"}));
    EXPECT_EQ(Candidates("Use P"), (Names{"PainKiller", "Pulse Rifle"}));
    EXPECT_EQ(Candidates("Talk "), Names{"Navigator"});
    EXPECT_EQ(Candidates("Go "), Names{"Down"});
    EXPECT_EQ(Candidates("Examine "),
              (Names{"Key Card", "Navigator", "PainKiller", "Pulse Rifle", "Room"}));
}

TEST(Completion, NamesWithBlanksCompleteWholeWithNothingAfter) {
    GameSession session;
    PlayOn(session, "terminal.xml", {});
    EXPECT_EQ(Added("Activate Q"), "uantum Core Console");
    EXPECT_EQ(Added("Examine Quantum C"), "ore Console");
    EXPECT_EQ(Added("Activate Quantum Core Console"), "");
    EXPECT_EQ(Candidates("Take I"), (Names{"IC Chip", "Ion Cell"}));
    EXPECT_EQ(Added("Take I"), "");
    EXPECT_EQ(Added("Take IC"), " Chip");
    Completion completion = CompleteLine("Take IC", Player::GetInstance(), ".");
    EXPECT_EQ(completion.start, 5u);
    EXPECT_FALSE(completion.commandWord);
}

TEST(Completion, TheArgumentBeginsOneCharacterAfterTheCommandWord) {
    GameSession session;
    PlayOn(session, "terminal.xml", {});
    // A tab separates as a blank does.
    EXPECT_EQ(Candidates("Take\tIo"), Names{"Ion Cell"});
    // A second blank belongs to the argument, and no name begins with one.
    EXPECT_EQ(Candidates("Take  Io"), Names{});
    EXPECT_EQ(Candidates("take Io"), Names{});
    EXPECT_EQ(Candidates("Takes Io"), Names{});
    EXPECT_EQ(Candidates("Take Ion Cell "), Names{});
}

TEST(Completion, RobotsGoneFromTheRoomAreNoLongerOffered) {
    GameSession session;
    PlayOn(session, "terminal.xml", {"Attack Android"});
    EXPECT_EQ(Candidates("Attack "), Names{});
    EXPECT_EQ(Candidates("Hack "), Names{});
    EXPECT_EQ(Candidates("Examine "), (Names{"Captain", "IC Chip", "Ion Cell", "Pulse Rifle",
                                             "Quantum Core Console", "Room"}));
}

TEST(Completion, AnItemCarriedTwiceIsOfferedOnce) {
    TempFolder folder;
    std::filesystem::path save = folder.path / "twice.xml";
    std::ofstream(save) << "<Player>\n<Health>100</Health>\n<CurrentRoom>Hatch Bay</CurrentRoom>\n"
                           "<Weapon damage=\"25\">Pulse Rifle</Weapon>\n"
                           "<StartRoom>Core Room</StartRoom>\n<Inventory>\n"
                           "<Pickable>Pulse Rifle</Pickable>\n<Pickable>Ion Cell</Pickable>\n"
                           "<Pickable>Ion Cell</Pickable>\n</Inventory>\n</Player>\n";
    GameSession session;
    PlayOn(session, "terminal.xml", {"Load " + save.string()});
    ASSERT_EQ(Player::GetInstance().currentRoom->name, "Hatch Bay");
    EXPECT_EQ(Candidates("Drop "), (Names{"Ion Cell", "Pulse Rifle"}));
    EXPECT_EQ(Candidates("Use I"), Names{"Ion Cell"});
    EXPECT_EQ(Added("Use I"), "on Cell");
}

// A folder as a player's working folder may look: saved games, the game's
// own programs, other files, folders of saves, links and a named pipe.
void MakePlayersFolder(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    for (const char* file : {"alpha.xml", "beta.xml", "quillandrine", "quill-level", "notes.txt",
                             ".hidden.xml", "my game", "xml", ".xml", "saves/one.xml",
                             "saves/two.xml", "saves/readme", "saves/old/three.xml"}) {
        fs::create_directories((folder / file).parent_path());
        std::ofstream(folder / file) << "x";
    }
    fs::create_directory(folder / "archive.xml");
    fs::create_directory(folder / "empty");
    fs::create_symlink("alpha.xml", folder / "linked.xml");
    fs::create_symlink("saves", folder / "linked-saves");
    fs::create_symlink("gone.xml", folder / "dangling.xml");
    // Opening a pipe with no writer would wait for ever: a look inside hangs the test.
    ASSERT_EQ(mkfifo((folder / "pipe.xml").c_str(), 0600), 0);
}

TEST(Completion, SaveAndLoadOfferXmlFilesAndFolders) {
    TempFolder folder;
    MakePlayersFolder(folder.path);
    GameSession session;
    PlayOn(session, "terminal.xml", {});
    const Names top = {"alpha.xml",     "archive.xml/", "beta.xml", "empty/",
                       "linked-saves/", "linked.xml",   "saves/"};
    struct Case {
        std::string typed;
        Names candidates;
    };
    const Case cases[] = {
        {"Save ", top},
        {"Load ", top},
        {"Load a", {"alpha.xml", "archive.xml/"}},
        {"Load b", {"beta.xml"}},
        {"Load q", {}},
        {"Load n", {}},
        {"Load p", {}},
        {"Load d", {}},
        {"Load m", {}},
        {"Load .", {".hidden.xml"}},
        {"Load saves/", {"saves/old/", "saves/one.xml", "saves/two.xml"}},
        {"Save saves/t", {"saves/two.xml"}},
        {"Load saves/old/", {"saves/old/three.xml"}},
        {"Load linked-saves/o", {"linked-saves/old/", "linked-saves/one.xml"}},
        {"Load empty/", {}},
        {"Load missing/", {}},
        {"Load alpha.xml/", {}},
        // Other commands do not look at the files.
        {"Take a", {}},
        {"Examine a", {}},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(Candidates(each.typed, folder.path), each.candidates) << each.typed;
    }
    EXPECT_EQ(Candidates("Load ", folder.path / "missing"), Names{});
}

TEST(Completion, SaveAndLoadCompleteDownIntoFolders) {
    TempFolder folder;
    MakePlayersFolder(folder.path);
    GameSession session;
    PlayOn(session, "terminal.xml", {});
    struct Case {
        std::string typed;
        std::string added;
    };
    const Case cases[] = {
        {"Save al", "pha.xml"},   {"Load s", "aves/"},     {"Load saves/on", "e.xml"},
        {"Load saves/", ""},      {"Load saves/ol", "d/"}, {"Load saves/old/", "three.xml"},
        {"Load e", "mpty/"},      {"Load li", "nked"},     {"Load ar", "chive.xml/"},
        {"Load .h", "idden.xml"},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(Added(each.typed, folder.path), each.added) << each.typed;
    }
}

TEST(Completion, SaveAndLoadReadTheWorkingFolderByDefault) {
    TempFolder folder;
    MakePlayersFolder(folder.path);
    WorkingDirectory inside(folder.path);
    GameSession session;
    PlayOn(session, "terminal.xml", {});
    EXPECT_EQ(Candidates("Load saves/"), (Names{"saves/old/", "saves/one.xml", "saves/two.xml"}));
}

TEST(Completion, OnlyReadsTheWorld) {
    GameSession session;
    PlayOn(session, "exploration.xml", {"Go North", "Take HackDex"});
    Player& player = Player::GetInstance();
    const Room& room = *player.currentRoom;
    auto inventory = player.inventory;
    auto pickables = room.pickables;
    auto specials = room.specials;
    std::size_t robots = room.enemies.Count();
    float health = player.health;
    for (const std::string& word : Candidates("")) {
        for (const std::string& name : Candidates(word + " ")) {
            CompletionText(CompleteLine(word + " " + name, player, "."), word + " " + name);
        }
    }
    EXPECT_EQ(player.currentRoom, &room);
    EXPECT_EQ(player.inventory, inventory);
    EXPECT_EQ(room.pickables, pickables);
    EXPECT_EQ(room.specials, specials);
    EXPECT_EQ(room.enemies.Count(), robots);
    EXPECT_EQ(player.health, health);
    EXPECT_FALSE(player.inCombat);
    // The game plays on unchanged: the HackDex is carried, the rest lies in the Corridor.
    EXPECT_EQ(Candidates("Take "), (Names{"Key Card", "PainKiller"}));
}

}  // namespace

// The web page's buttons under its input: one whole line per candidate, as
// Tab would make it with that candidate alone.
TEST(Completion, SuggestedLinesAreWhatTabMakesOfEachCandidate) {
    GameSession session;
    PlayOn(session, "terminal.xml", {});
    auto suggested = [](const std::string& typed) {
        return SuggestedLines(CompleteLine(typed, Player::GetInstance(), "."), typed);
    };
    struct Case {
        std::string typed;
        Names lines;
    };
    const Case cases[] = {
        // A command word that takes an argument is followed by its blank;
        // Help and Quit work alone, and are not.
        {"H", {"Hack ", "Help"}},
        {"Q", {"Quit"}},
        {"  Ex", {"  Examine "}},
        {"Take I", {"Take IC Chip", "Take Ion Cell"}},
        {"Take Ion Cell", {"Take Ion Cell"}},
        {"Activate ", {"Activate Quantum Core Console"}},
        {"Zap ", {}},
        {"Take  Io", {}},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(suggested(each.typed), each.lines) << "typed: " << each.typed;
    }
    EXPECT_EQ(suggested("").size(), Parser::GetInstance().Commands().size());
}

TEST(Completion, SuggestionsReachThePageAsJsonText) {
    EXPECT_EQ(JsonStrings({}), "[]");
    EXPECT_EQ(JsonStrings({"Go North", "a \"b\" \\ c\n\t\x01"}),
              "[\"Go North\",\"a \\\"b\\\" \\\\ c\\u000a\\u0009\\u0001\"]");
    // Bytes past ASCII pass as they are: the page decodes the UTF-8.
    EXPECT_EQ(JsonString("Caf\xc3\xa9"), "\"Caf\xc3\xa9\"");
}
