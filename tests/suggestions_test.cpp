// The web page's suggestions beyond Tab's: what the prompt up takes (a fight,
// Quit's question), the valid form of a line the game refused for its letter
// case or blanks, a ready name for Save, and what a Load would put down.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "game/Completion.h"
#include "game/FileSystem.h"
#include "game/Suggestions.h"
#include "tests/support/GameSession.h"
#include "tests/support/TempFolder.h"
#include "world/Player.h"
#include "world/Room.h"

namespace {

using Names = std::vector<std::string>;

Names Suggested(const std::string& typed, const std::string& lastLine = "",
                const std::filesystem::path& folder = ".") {
    SuggestionContext context;
    context.lastLine = lastLine;
    context.folder = folder;
    return PageSuggestions(typed, Player::GetInstance(), context);
}

std::optional<std::string> Valid(const std::string& line) {
    return ValidFormOf(line, Player::GetInstance(), ".");
}

// On the combat level, in the Armory's fight with its Dreadbots: the game
// ends at the combat prompt, with the player in the fight.
void StartFight(GameSession& session) {
    ASSERT_TRUE(session.Start(FixturePath("combat.xml")));
    session.Play({"Go North"});
    ASSERT_TRUE(Player::GetInstance().inCombat);
}

TEST(Suggestions, InAFightOnlyWhatTheCombatPromptTakesAndHelpMe) {
    GameSession session;
    StartFight(session);
    EXPECT_EQ(Suggested(""), (Names{"Attack ", "Drop ", "Examine ", "Hack ", "Help Me", "List ",
                                    "Take ", "Use "}));
    EXPECT_EQ(Suggested("He"), Names{"Help Me"});
    EXPECT_EQ(Suggested("Help "), Names{"Help Me"});
    EXPECT_EQ(Suggested("Attack "), Names{"Attack Dreadbot"});
    for (const char* refused : {"Go ", "Talk ", "Save ", "Load ", "Activate ", "Q"}) {
        EXPECT_EQ(Suggested(refused), Names{}) << refused;
    }
    // Tab does the same: Help takes its blank, since it does not work alone here.
    Completion help = CompleteLine("He", Player::GetInstance(), ".");
    EXPECT_EQ(CompletionText(help, "He"), "lp ");
}

TEST(Suggestions, OutOfAFightEveryCommandAndHelpAlone) {
    GameSession session;
    ASSERT_TRUE(session.Start(FixturePath("combat.xml")));
    Names all = Suggested("");
    EXPECT_EQ(all.size(), 14u);
    EXPECT_EQ(Suggested("He"), Names{"Help"});
    EXPECT_EQ(Suggested("Help "), Names{});
    EXPECT_EQ(Suggested("Go "), (Names{"Go East", "Go North", "Go West"}));
}

TEST(Suggestions, AtQuitsQuestionItsTwoAnswers) {
    GameSession session;
    ASSERT_TRUE(session.Start(FixturePath("combat.xml")));
    SuggestionContext question;
    question.question = true;
    question.lastLine = "Quit";
    const Player& player = Player::GetInstance();
    EXPECT_EQ(PageSuggestions("", player, question), (Names{"Y", "N"}));
    EXPECT_EQ(PageSuggestions("N", player, question), Names{"N"});
    EXPECT_EQ(PageSuggestions("y", player, question), Names{});
}

TEST(Suggestions, TheValidFormOfALineDifferingInCaseOrBlanks) {
    GameSession session;
    ASSERT_TRUE(session.Start(FixturePath("combat.xml")));
    // The Bridge: ways North, East and West; the HackDex, the IC Chip and the
    // Neutralizer; the Captain; the Left Thruster.
    struct Case {
        std::string line;
        std::optional<std::string> valid;
    };
    const Case cases[] = {
        {"go north", "Go North"},
        {"  Go   North ", "Go North"},
        {"GO\tNORTH", "Go North"},
        {"take ic chip", "Take IC Chip"},
        {"examine room", "Examine Room"},
        {"talk captain", "Talk Captain"},
        {"activate left  thruster", "Activate Left Thruster"},
        {"list inventory", "List Inventory"},
        {"help", "Help"},
        {"quit", "Quit"},
        // A save's name is the player's own: its letters stay.
        {"save My Game.xml", "Save My Game.xml"},
        {"Go North", "Go North"},
        // Nothing the game knows by that name, or no such command.
        {"go up", std::nullopt},
        {"take laser", std::nullopt},
        {"take", std::nullopt},
        {"fly north", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(Valid(each.line), each.valid) << each.line;
    }
}

TEST(Suggestions, TheValidFormLeadsOnlyAfterALineThatDiffersFromIt) {
    GameSession session;
    ASSERT_TRUE(session.Start(FixturePath("combat.xml")));
    EXPECT_EQ(Suggested("", "go east").front(), "Go East");
    EXPECT_EQ(Suggested("G", "go east"), (Names{"Go East", "Go "}));
    EXPECT_EQ(Suggested("T", "go east"), (Names{"Take ", "Talk "}));
    EXPECT_EQ(Suggested("", "Go East").front(), "Activate ");
    EXPECT_EQ(Suggested("", "take laser").front(), "Activate ");
}

TEST(Suggestions, InAFightTheValidFormIsOneTheCombatPromptTakes) {
    GameSession session;
    StartFight(session);
    EXPECT_EQ(Valid("attack dreadbot"), "Attack Dreadbot");
    EXPECT_EQ(Valid("help"), "Help Me");
    EXPECT_EQ(Valid("go south"), std::nullopt);
    EXPECT_EQ(Valid("quit"), std::nullopt);
    EXPECT_EQ(Suggested("", "attack  dreadbot").front(), "Attack Dreadbot");
}

TEST(Suggestions, SaveOffersAReadyNameOfTheRoomAndAFreeNumber) {
    TempFolder folder;
    GameSession session;
    ASSERT_TRUE(session.Start(FixturePath("combat.xml")));
    const Player& player = Player::GetInstance();
    EXPECT_EQ(ReadySaveName(player, folder.path), "Bridge 1.xml");
    std::ofstream(folder.path / "Bridge 1.xml") << "<Player/>";
    std::ofstream(folder.path / "Bridge 3.xml") << "<Player/>";
    EXPECT_EQ(ReadySaveName(player, folder.path), "Bridge 2.xml");
    EXPECT_EQ(ReadySaveLine(player, folder.path), "Save Bridge 2.xml");
    EXPECT_EQ(Suggested("Save ", "", folder.path),
              (Names{"Save Bridge 2.xml", "Save Bridge 1.xml", "Save Bridge 3.xml"}));
    EXPECT_EQ(Suggested("Save Bridge 2", "", folder.path), Names{"Save Bridge 2.xml"});
    EXPECT_EQ(Suggested("Save X", "", folder.path), Names{});
    // Load offers the saves there are, and no name of its own.
    EXPECT_EQ(Suggested("Load ", "", folder.path),
              (Names{"Load Bridge 1.xml", "Load Bridge 3.xml"}));
}

TEST(Suggestions, WhatALoadWouldPutDownIsToldAndNothingChanges) {
    TempFolder folder;
    WorkingDirectory inside(folder.path);
    GameSession session;
    ASSERT_TRUE(session.Start(FixturePath("combat.xml")));
    session.Play({"Save bare.xml", "Take HackDex", "Take IC Chip", "Save full.xml"});
    FileSystem& files = FileSystem::GetInstance();
    const Player& player = Player::GetInstance();
    auto inventory = player.inventory;
    auto lying = player.currentRoom->pickables;
    session.console.ClearOutput();
    EXPECT_EQ(files.ItemsALoadPutsDown("bare.xml"), (Names{"HackDex", "IC Chip"}));
    EXPECT_EQ(files.ItemsALoadPutsDown("full.xml"), Names{});
    EXPECT_EQ(files.ItemsALoadPutsDown("missing.xml"), Names{});
    EXPECT_EQ(session.console.Output(), "");
    EXPECT_EQ(player.inventory, inventory);
    EXPECT_EQ(player.currentRoom->pickables, lying);
    // The Load itself puts down what was told.
    EXPECT_EQ(
        session.Load("bare.xml"),
        " Dropped HackDex in the room. \n Dropped IC Chip in the room. \n Successfully Loaded "
        "bare.xml\n");
}

}  // namespace
