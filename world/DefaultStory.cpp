// The default story: the one the game tells on a level without a <story>
// section. The game, the level tool, the generator and the tests all read
// this one table.
#include "world/Story.h"
#include "world/Vocabulary.h"

namespace quest {

namespace {

// Fills in the whole table. The designated initializers must keep the order in which the fields
// are declared, and fields left out, such as endsGame in the first two steps, take their defaults.
Story MakeDefaultStory() {
    Story story;
    // Three passages, each made of adjacent literals that the compiler joins. The commas part the
    // passages; losing one would run two together.
    story.opening = {
        " We have received a distress signal from the SASS NewDawn. \n A robot milita has "
        "attacked the space station and \n is trying to take control of the station. \n There "
        "have been multiple human casualties.   ",
        " Your mission is to infiltrate the ship and neutralize the situation. \n Read the "
        "briefing in the manual before starting the mission and use the map to help in "
        "navigation. Type Help for commands. \n \n ",
        " Your spacecraft lands on the landing bay of the ship...\n \n ",
    };
    // consoleLocks pairs kNavigationConsole with kNavController, and the last step below asks for
    // that same console, so a change to one bears on the other.
    story.roles = {
        .startingWeapon = kPulseRifle,
        .healingItem = kPainKiller,
        .healing = 50,
        .grenade = kEmpGrenade,
        .swapWeapon = kNeutralizer,
        .hackingTool = kHackDex,
        .consoleLocks = {{kNavigationConsole, kNavController}},
        .wakeRoom = kMedBay,
    };
    // Items and consoles are what a step asks for, itemGiven what it gives: four items bring
    // kHackDex, four consoles bring kKeyCard, and the last step gives nothing but ends the game.
    story.steps = {
        {.character = kAmbro,
         .itemsTaken = {kBatteryPack, kBaseModule, kZigBeeModule, kIcChip},
         .consolesActivated = {},
         .itemGiven = kHackDex,
         .text = " \n Here is the HackDex as I promised. Hacked enemies won't attack you. You can "
                 "only hack the Dreadbots or Mortroids with it."},
        {.character = kCaptain,
         .itemsTaken = {},
         .consolesActivated = {kLeftThruster, kRightThruster, kBlastDoorConsole,
                               kQuantumCoreConsole},
         .itemGiven = kKeyCard,
         .text = " \n Good ! You have activated them. Ambro had revoked the access card to Nav "
                 "Deck. Here is the new key card to Nav Deck. \nGo to Nav Deck and enable "
                 "shields and naviagtion systems. "},
        {.character = kNavOfficer,
         .itemsTaken = {},
         .consolesActivated = {kNavigationConsole},
         .itemGiven = {},
         .text = "\nYou did it ! We have regained the ship's navigation controls. We are being "
                 "re-routed to safe location.\nThank you for helping us ! Captain sends his "
                 "regards. ",
         .endsGame = true},
    };
    story.firstTalks = {
        {kItSpecialist, FirstTalkEffect::kStrengthensWeapon, 20},
        {kGuardCommander, FirstTalkEffect::kWieldsReward, 0},
    };
    story.ending = {
        " \n\n\n\t\t\tTHANK YOU FOR PLAYING QUILLANDRINE\n ",
        "\t\t\tA text-adventure game by Tavrinel.\n"
        "\t\t\tFind more of Tavrinel's games wherever this one was found.\n ",
    };
    return story;
}

}  // namespace

const Story& DefaultStory() {
    // Built at the first call and kept until the program ends; every caller gets a reference to
    // the same object.
    static const Story story = MakeDefaultStory();
    return story;
}

}  // namespace quest
