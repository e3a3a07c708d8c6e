// Items in states a level alone cannot produce: names the catalogue lacks,
// odd health values and an empty inventory, all set up through a save file.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/GameSession.h"

namespace {

// Must match the room's description in items.xml byte for byte: it is expected both in the opening
// and in the answer to Examine Room.
const std::string kStoreroom = "The storeroom. Doors lead North, East and West.";
// Begins with a blank and has no line end of its own, so the case that uses it adds the "\n".
const std::string kEmpText =
    " The EMP wave destroyed the enemies in the room ! Your electronic implants are buzzing... "
    "Maybe you shouldn't do this often...";

// What the game prints after a typed line has been answered. The health is a string so that a case
// can write "-5" or "45" as it stands on the screen.
std::string Status(const std::string& health, const std::string& weapon = "Pulse Rifle") {
    return "\n \t \t Player Health : " + health + " \t Weapon : " + weapon + "\n";
}

// The prompt with the typed line echoed behind it. The answer and a Status follow it in the
// expected texts.
std::string Typed(const std::string& line) {
    return "\n > " + line + "\n";
}

// Follows the Status while the player stands in the Workshop after the knock-out there.
std::string Hostile(const std::string& robot) {
    return "A hostile " + robot + " spotted you !  You could Attack it or Hack it.\n";
}

// Writes a save file of the player in the Storeroom of items.xml and returns its path.
std::string WriteSave(const std::string& name, const std::string& health, const std::string& weapon,
                      int damage, const std::vector<std::string>& inventory) {
    // The name differs from case to case, so that one case does not overwrite the save of another.
    // The path is typed after Load and echoed, which is why the expected texts repeat it.
    std::string path = testing::TempDir() + "quill_inventory_" + name + ".xml";
    // The stream is closed when the function returns, so the save is complete on disk before the
    // game loads it.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // The values go into the XML unescaped: an item name with "&" or "<" would break the save.
    file << "<Player>\n<Health>" << health << "</Health>\n"
         << "<CurrentRoom>Storeroom</CurrentRoom>\n"
         << "<Weapon damage=\"" << damage << "\">" << weapon << "</Weapon>\n"
         << "<StartRoom>Storeroom</StartRoom>\n<Inventory>\n";
    for (const std::string& item : inventory) {
        file << "<Pickable>" << item << "</Pickable>\n";
    }
    file << "</Inventory>\n</Player>\n";
    return path;
}

// Plays items.xml from the start; the opening texts are left out.
std::string Play(const std::vector<std::string>& lines) {
    // The output ends with a last prompt and "{exit 0}", printed when the lines run out.
    return PlayTranscript("items.xml", lines);
}

// What stands before the first typed line: the start room, its action text and full health.
std::string Opening() {
    return kStoreroom + "\nCrates everywhere.\n" + Status("100");
}

// Health 20 is chosen so that one hit of the Android, which costs 20, knocks the player out: 20 -
// 20 = 0. The rifle's damage of 5 leaves the robot at 20 - 5 = 15.
TEST(Inventory, NamesTheCatalogueLacksCountAsNotCarried) {
    // "Ghost Chip" and "HackDex" are no items of items.xml.
    std::string save =
        WriteSave("uncatalogued", "20", "Pulse Rifle", 5, {"Pulse Rifle", "Ghost Chip", "HackDex"});
    std::string expected =
        Opening() + Typed("Load " + save) + " Successfully Loaded " + save + "\n" + Status("20") +
        Typed("List Inventory") + "The Inventory conatins : \nPulse Rifle\nGhost Chip\nHackDex\n" +
        Status("20") + Typed("Examine Ghost Chip") + "Examine what ? \n" + Status("20") +
        Typed("Drop Ghost Chip") + "Ghost Chip ?. Can't drop what I don't have.... \n" +
        Status("20") + Typed("Use Ghost Chip") + " Can't find Ghost Chip in the inventory !\n" +
        Status("20") + Typed("Hack Dreadbot") + " You need a HackDex to hack it \n" + Status("20") +
        Typed("Go North") + "The workshop.\nTwo androids polish a bench.\n" + Status("20") +
        Typed("Attack Android") + "Firing Pulse Rifle at Android\n" +
        "Android attacking... \nEnemy Health : 15 \t \t Player Health : 0\n" +
        "\n\n You were knocked out ! !\n\n You woke up in the Storeroom\n" +
        " You lost all your items in the inventory. You can scavenge them back from Workshop\n" +
        Status("100") + Typed("Go North") + "The workshop.\n" + Status("100") + Hostile("Android") +
        // The knock-out left the names in the room; the one the catalogue lacks
        // is listed but cannot be examined.
        Typed("Examine Ghost Chip") + "Examine what ? \n" + Status("100") + Hostile("Android") +
        Typed("Examine Room") + "\nI'm in the Workshop\nThe workshop.\nThere are 2  Enemies \n" +
        " \nI could Take :\nEMP Grenade\nGhost Chip\nHackDex\nIC Chip\nPainKiller\n" +
        Status("100") + Hostile("Android") + Typed("Take Ghost Chip") +
        "Ghost Chip added to inventory \n" + Status("100") + Hostile("Android") +
        Typed("List Inventory") + "The Inventory conatins : \nPulse Rifle\nGhost Chip\n" +
        Status("100") + Hostile("Android") + "\n > {exit 0}\n";
    // The order here must be that of the Typed calls above, since the whole output is compared as
    // one string.
    EXPECT_EQ(Play({"Load " + save, "List Inventory", "Examine Ghost Chip", "Drop Ghost Chip",
                    "Use Ghost Chip", "Hack Dreadbot", "Go North", "Attack Android", "Go North",
                    "Examine Ghost Chip", "Examine Room", "Take Ghost Chip", "List Inventory"}),
              expected);
}

// The grenade costs 20 health, so 15 becomes -5 without a knock-out. The PainKiller then adds 50,
// which gives 45.
TEST(Inventory, EmpGrenadeAtFifteenLeavesMinusFiveAndPlayGoesOn) {
    std::string save = WriteSave("emp", "15", "Pulse Rifle", 5, {"Pulse Rifle", "EMP Grenade"});
    std::string expected =
        Opening() + Typed("Load " + save) + " Successfully Loaded " + save + "\n" + Status("15") +
        Typed("Use EMP Grenade") + kEmpText + "\n" + Status("-5") + Typed("List Inventory") +
        "The Inventory conatins : \nPulse Rifle\n" + Status("-5") + Typed("Take PainKiller") +
        "PainKiller added to inventory \n" + Status("-5") + Typed("Use PainKiller") +
        " You took a PainKiller. Your health has been restored.\n" + Status("45") +
        Typed("Go West") + "The lounge.\nAn android hums a tune.\n" + Status("45") +
        "\n > {exit 0}\n";
    EXPECT_EQ(Play({"Load " + save, "Use EMP Grenade", "List Inventory", "Take PainKiller",
                    "Use PainKiller", "Go West"}),
              expected);
}

// The save lists no items, yet the rifle can be dropped: the Load leaves the player the rifle of
// the start. After the drop the list is empty, and the wielded Neutralizer still cannot be
// dropped.
TEST(Inventory, EmptyInventoryListsTheHeaderAlone) {
    // The Neutralizer is wielded without being carried, so the rifle can go.
    std::string save = WriteSave("empty", "100", "Neutralizer", 15, {});
    std::string expected =
        Opening() + Typed("Load " + save) + " Successfully Loaded " + save + "\n" +
        Status("100", "Neutralizer") + Typed("Drop Pulse Rifle") +
        " Dropped Pulse Rifle in the room. \n" + Status("100", "Neutralizer") +
        Typed("List Inventory") + "The Inventory conatins : \n" + Status("100", "Neutralizer") +
        Typed("Drop Neutralizer") + " Are you kidding me ? I need that ! \n" +
        Status("100", "Neutralizer") + Typed("Examine Neutralizer") + "A heavy energy weapon.\n" +
        Status("100", "Neutralizer") + Typed("Examine Room") + "\nI'm in the Storeroom\n" +
        kStoreroom + "\nThere are 0  Enemies \n" +
        " \nI could Take :\nBattery Pack\nEMP Grenade\nIC Chip\nNeutralizer\nPainKiller\n" +
        "Pulse Rifle\n" + Status("100", "Neutralizer") + "\n > {exit 0}\n";
    EXPECT_EQ(Play({"Load " + save, "Drop Pulse Rifle", "List Inventory", "Drop Neutralizer",
                    "Examine Neutralizer", "Examine Room"}),
              expected);
}

}  // namespace
