// Names in the save file: a carriage return, and a name of white space alone,
// come back from Load as they were saved; every other save is printed exactly
// as tinyxml2 prints it.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <list>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "game/FileSystem.h"
#include "tests/support/GameSession.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WorldDump.h"
#include "world/Integer.h"
#include "world/Object.h"
#include "world/Player.h"
#include "world/Room.h"
#include "world/World.h"

namespace {

// The names to put the player among.
struct PlayerNames {
    std::string currentRoom;
    std::string startRoom;
    std::string weapon;
    std::list<std::string> inventory;
};

void PutPlayer(const PlayerNames& names) {
    World& world = World::GetInstance();
    Player& player = Player::GetInstance();
    player.currentRoom = world.FindRoom(names.currentRoom);
    player.startRoom = world.FindRoom(names.startRoom);
    player.weapon = world.FindPickable(names.weapon);
    player.inventory = names.inventory;
    ASSERT_NE(player.currentRoom, nullptr);
    ASSERT_NE(player.startRoom, nullptr);
    ASSERT_NE(player.weapon, nullptr);
}

// Names that a save must write with character references: a room named with
// one blank (the start), a room named with white space alone, names holding a
// carriage return, and one room of an ordinary name. The level is written by
// the test: a level schema that wants a visible character in every name would
// refuse it, though the game accepts it.
const char* const kOddNamesLevel = R"(<level>
  <pickables>
    <pickable type='weapon'>
      <name>Pulse Rifle</name>
      <description>Standard issue rifle.</description>
      <damage>25</damage>
    </pickable>
    <pickable type='weapon'>
      <name>Arc&#13;Rifle</name>
      <description>A rifle with a carriage return in its name.</description>
      <damage>30</damage>
    </pickable>
    <pickable type='electronic'>
      <name>Fuse&#13;Box &amp; &lt;Co&gt;</name>
      <description>A fuse box.</description>
    </pickable>
  </pickables>
  <rooms>
    <room name='&#32;'>
      <startRoom/>
      <description>A room with a blank for a name.</description>
      <action>Nothing happens.</action>
      <locked>No</locked>
      <pickables>
        <object name='Arc&#13;Rifle'>1</object>
        <object name='Fuse&#13;Box &amp; &lt;Co&gt;'>1</object>
      </pickables>
      <waypoint>
        <room direction='North'>Deck&#13;Two</room>
      </waypoint>
    </room>
    <room name='Deck&#13;Two'>
      <description>A deck with a carriage return in its name.</description>
      <action>Nothing happens.</action>
      <locked>No</locked>
    </room>
    <room name='&#9;&#10;&#13;&#32;'>
      <description>A room named with white space alone.</description>
      <action>Nothing happens.</action>
      <locked>No</locked>
    </room>
    <room name='Plain Hall'>
      <description>A room with an ordinary name.</description>
      <action>Nothing happens.</action>
      <locked>No</locked>
    </room>
  </rooms>
</level>)";

class SavePrinterTest : public testing::Test {
protected:
    SavePrinterTest() : inFolder(folder.path) {
        std::ofstream(level, std::ios::binary) << kOddNamesLevel;
        StartGame();
    }

    void StartGame() {
        session.reset();
        session = std::make_unique<GameSession>();
        ASSERT_TRUE(session->Start(level.string()));
    }
    std::string Save(const std::string& name) { return session->Save(name); }
    std::string Load(const std::string& name) { return session->Load(name); }

    TempFolder folder;
    WorkingDirectory inFolder;
    std::filesystem::path level = folder.path / "odd_names.level";
    std::unique_ptr<GameSession> session;
};

// XML has no vertical tab or form feed: no level can name a room with them,
// but an inventory entry can hold them.
const std::string kWhiteSpaceRoom = "\t\n\r ";

TEST_F(SavePrinterTest, CarriageReturnsAndWhiteSpaceNamesAreWrittenAsReferences) {
    PutPlayer({kWhiteSpaceRoom,
               " ",
               "Arc\rRifle",
               {"Pulse Rifle", "Fuse\rBox & <Co>", " ", "\r", "\t\n\v\f\r "}});
    ASSERT_EQ(Save("game.xml"), " Progress Saved ! \n");
    EXPECT_EQ(ReadFile("game.xml"),
              "<Player>\n"
              "    <Health>100</Health>\n"
              "    <CurrentRoom>&#9;&#10;&#13;&#32;</CurrentRoom>\n"
              "    <Weapon damage=\"30\">Arc&#13;Rifle</Weapon>\n"
              "    <StartRoom>&#32;</StartRoom>\n"
              "    <Inventory>\n"
              "        <Pickable>Pulse Rifle</Pickable>\n"
              "        <Pickable>Fuse&#13;Box &amp; &lt;Co&gt;</Pickable>\n"
              "        <Pickable>&#32;</Pickable>\n"
              "        <Pickable>&#13;</Pickable>\n"
              "        <Pickable>&#9;&#10;&#11;&#12;&#13;&#32;</Pickable>\n"
              "    </Inventory>\n"
              "</Player>\n");
}

TEST_F(SavePrinterTest, SuchNamesComeBackFromLoadAsSaved) {
    const std::vector<PlayerNames> cases = {
        {" ", " ", "Pulse Rifle", {"Pulse Rifle"}},
        {"Deck\rTwo", " ", "Arc\rRifle", {"Pulse Rifle", "Fuse\rBox & <Co>", "Arc\rRifle"}},
        {kWhiteSpaceRoom, "Deck\rTwo", "Pulse Rifle", {"Pulse Rifle", "\r\n", "\t", "a\r\nb\r"}},
        {" ", kWhiteSpaceRoom, "Arc\rRifle", {"Pulse Rifle", "\r", " \r ", "\v\f", "\n\n"}},
    };
    for (const PlayerNames& names : cases) {
        StartGame();
        PutPlayer(names);
        const PlayerState saved = PlayerStateNow();
        ASSERT_EQ(saved.currentRoom, names.currentRoom);
        ASSERT_EQ(saved.startRoom, names.startRoom);
        ASSERT_EQ(saved.weapon, names.weapon);
        ASSERT_EQ(saved.inventory, names.inventory);
        ASSERT_EQ(Save("game.xml"), " Progress Saved ! \n");
        // Load in a new game, standing elsewhere.
        StartGame();
        PutPlayer({"Deck\rTwo", "Deck\rTwo", "Pulse Rifle", {"Pulse Rifle"}});
        EXPECT_EQ(Load("game.xml"), " Successfully Loaded game.xml\n");
        EXPECT_EQ(PlayerStateNow(), saved);
        // Saved again, the file is the same.
        std::string first = ReadFile("game.xml");
        ASSERT_EQ(Save("again.xml"), " Progress Saved ! \n");
        EXPECT_EQ(ReadFile("again.xml"), first);
    }
}

TEST_F(SavePrinterTest, PlayToTheRoomWithACarriageReturnSaveAndLoad) {
    session->Play({"Take Fuse\rBox & <Co>", "Go North"});
    const PlayerState saved = PlayerStateNow();
    ASSERT_EQ(saved.currentRoom, "Deck\rTwo");
    ASSERT_EQ(saved.inventory, (std::list<std::string>{"Pulse Rifle", "Fuse\rBox & <Co>"}));
    ASSERT_EQ(Save("game.xml"), " Progress Saved ! \n");
    StartGame();
    ASSERT_EQ(Load("game.xml"), " Successfully Loaded game.xml\n");
    EXPECT_EQ(PlayerStateNow(), saved);
}

// What a save was before carriage returns and white space names were given
// references: the document printed by tinyxml2's own printer.
std::string PrintedByTinyxml2(const Player& player) {
    tinyxml2::XMLDocument document;
    tinyxml2::XMLElement* root = document.NewElement("Player");
    document.InsertEndChild(root);
    auto append = [&](tinyxml2::XMLElement* parent, const char* name, const std::string& text) {
        tinyxml2::XMLElement* element = document.NewElement(name);
        element->SetText(text.c_str());
        parent->InsertEndChild(element);
        return element;
    };
    root->InsertEndChild(document.NewElement("Health"))->ToElement()->SetText(player.health);
    append(root, "CurrentRoom", std::string(player.currentRoom->name));
    append(root, "Weapon", player.WeaponName())
        ->SetAttribute("damage", dynamic_cast<const Weapon*>(player.weapon)->damage);
    append(root, "StartRoom", std::string(player.startRoom->name));
    tinyxml2::XMLElement* inventory = document.NewElement("Inventory");
    root->InsertEndChild(inventory);
    for (const std::string& item : player.inventory) {
        append(inventory, "Pickable", item);
    }
    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    return printer.CStr();
}

// Any byte but NUL and the carriage return; some names of white space and
// other bytes, none of white space alone.
std::string OrdinaryName(std::mt19937& random) {
    std::uniform_int_distribution<int> length(1, 12);
    std::uniform_int_distribution<int> byte(1, 255);
    std::uniform_int_distribution<int> whiteSpace(0, 5);
    std::string name;
    for (int i = length(random); i > 0; --i) {
        char c = static_cast<char>(byte(random) % 3 == 0 ? " \t\n\v\f "[whiteSpace(random)]
                                                         : byte(random));
        name += c == '\r' ? 'r' : c;
    }
    if (std::all_of(name.begin(), name.end(), IsSpace)) {
        name += '.';
    }
    return name;
}

TEST_F(SavePrinterTest, EveryOtherSaveIsPrintedAsTinyxml2PrintsIt) {
    std::mt19937 random(20240611);
    PutPlayer({"Plain Hall", "Plain Hall", "Pulse Rifle", {}});
    Player& player = Player::GetInstance();
    for (int round = 0; round < 200; ++round) {
        player.inventory.clear();
        for (int item = 0; item < 5; ++item) {
            player.inventory.push_back(OrdinaryName(random));
        }
        player.inventory.push_back(" Fuse & <Co> \"quoted\" 'too' \n");
        ASSERT_EQ(Save("game.xml"), " Progress Saved ! \n");
        ASSERT_EQ(ReadFile("game.xml"), PrintedByTinyxml2(player)) << "round " << round;
    }
}

}  // namespace
