/*
 * Holds the fixed content of the quest and works out which of its things have to be placed.
 * MakeQuestCatalogue returns full records with their texts, while WhatTheQuestNeeds reads the
 * default story and returns only names. The two are linked by those names alone, so most of the
 * catalogue takes them from the same quest constants, and a thing added to the story needs a
 * record here as well.
 */
#include "tools/levelgen/QuestCatalogue.h"

#include "world/LevelFormat.h"
#include "world/Story.h"
#include "world/Vocabulary.h"

namespace {

// The values fill Item by position, so they must follow the order of its fields. The number's tag
// is kept as a pointer and must outlive the record; left out, it is null, and WriteItem writes no
// number.
void AddItem(std::vector<Item>& items, const char* type, std::string name, std::string description,
             const char* number = nullptr, int value = 0) {
    items.push_back({type, std::move(name), std::move(description), number, value});
}

// WriteItem writes these texts unescaped. Quotes and apostrophes are fine in an element's content,
// but an ampersand or a less-than sign would break the file.
void AddItems(std::vector<Item>& items) {
    AddItem(items, levelfile::kWeaponType, quest::kPulseRifle, "Your standard-issue pulse rifle.",
            levelfile::kDamage, 25);
    // The name is spelled out here and again as the Guard Commander's reward in AddCharacters.
    // Both must stay the same, since the reward refers to the item by name. The same goes for the
    // Station Schematic and the Station Medal below.
    AddItem(items, levelfile::kWeaponType, "Arc Carbine", "The Guard Commander's arc carbine.",
            levelfile::kDamage, 40);
    AddItem(items, levelfile::kWeaponType, quest::kNeutralizer,
            "A prototype anti-robot cannon. Use it to wield it.", levelfile::kDamage, 70);
    // The 50 stands twice, in the words the player reads and in the value written to the level.
    // Change both together.
    AddItem(items, levelfile::kFirstAidType, quest::kPainKiller,
            "An auto-injector of painkiller. Restores 50 health.", levelfile::kHealth, 50);
    AddItem(items, levelfile::kElectronicType, quest::kEmpGrenade,
            "It fries every robot in the room, and hurts you.");
    AddItem(items, levelfile::kElectronicType, quest::kHackDex, "Ambro's hacking rig.");
    AddItem(items, levelfile::kElectronicType, quest::kBatteryPack, "A fully charged power cell.");
    AddItem(items, levelfile::kElectronicType, quest::kBaseModule,
            "A processing board from a server rack.");
    AddItem(items, levelfile::kElectronicType, quest::kZigBeeModule,
            "A tiny short-range wireless module.");
    AddItem(items, levelfile::kElectronicType, quest::kIcChip,
            "A sealed integrated circuit, rated for radiation.");
    AddItem(items, levelfile::kElectronicType, quest::kKeyCard, "The access card of the Nav Deck.");
    AddItem(items, levelfile::kElectronicType, quest::kNavController,
            "The Nav Controller of the Navigation Console.");
    AddItem(items, levelfile::kElectronicType, "Station Schematic",
            "Ambro's deck plan of the station.");
    AddItem(items, levelfile::kSpecialType, "Station Medal",
            "A medal of the station, for what you did aboard.");
}

void AddCharacters(std::vector<Character>& characters) {
    auto add = [&](std::string name, std::string reward, std::string dialog,
                   std::string description) {
        // All four fields are strings filled by position, so two swapped arguments would still
        // compile and put, say, the dialog where the reward belongs.
        characters.push_back(
            {std::move(name), std::move(reward), std::move(dialog), std::move(description)});
    };
    add(quest::kAmbro, "Station Schematic",
        "\"Bring me a Battery Pack, a Base Module, a ZigBee Module and an IC Chip, "
        "and I will build you a HackDex.\"",
        "Ambro, the station's roboticist, in a lab coat stained with grease.");
    add(quest::kCaptain, quest::kPainKiller,
        "\"Activate both thrusters, the Blast Door Console and the Quantum Core "
        "Console, and I will code you a key card for the Nav Deck.\"",
        "The Captain, hoarse from giving orders.");
    // The 20 points are only words here. The bonus written with the story comes from the FirstTalk
    // rule, so the two have to be kept in step by hand.
    add(quest::kItSpecialist, quest::kPainKiller,
        "\"Give me that weapon... there, it hits 20 points harder now.\"",
        "The station's IT Specialist, his arm in a sling.");
    add(quest::kGuardCommander, "Arc Carbine",
        "\"Take my Arc Carbine, it does far more than that Pulse Rifle.\"",
        "The commander of the station guard, grey-haired and unshaven.");
    add(quest::kNavOfficer, "Station Medal",
        "\"Bring the Nav Controller, activate the Navigation Console and talk to "
        "me.\"",
        "The Nav Officer, pale and hungry, still at her post.");
}

void AddConsoles(std::vector<Console>& consoles) {
    auto add = [&](std::string name, std::string description) {
        consoles.push_back({std::move(name), std::move(description)});
    };
    add(quest::kLeftThruster, "The control console of the port thruster.");
    add(quest::kRightThruster, "The control console of the starboard thruster.");
    add(quest::kBlastDoorConsole, "The station's blast door controls.");
    add(quest::kQuantumCoreConsole, "The control console of the Quantum Core.");
    add(quest::kNavigationConsole, "The station's Navigation Console, its socket empty.");
}

}  // namespace

// Returns pointers into the strings of the default story, without copying them. They hold only as
// long as that story lives and its strings stay unchanged. Nothing removes duplicates: a name that
// is found in two places is listed twice.
QuestThings WhatTheQuestNeeds() {
    const quest::Story& story = quest::DefaultStory();
    QuestThings things;
    for (const quest::Step& step : story.steps) {
        // The step that ends the game is left out whole, with its character, its consoles and the
        // items it takes. What the other steps give is not listed either, only what they take.
        if (!step.endsGame) {
            for (const std::string& console : step.consolesActivated) {
                things.consoles.push_back(console.c_str());
            }
            things.characters.push_back(step.character.c_str());
            for (const std::string& item : step.itemsTaken) {
                things.items.push_back(item.c_str());
            }
        }
    }
    for (const quest::FirstTalk& rule : story.firstTalks) {
        things.characters.push_back(rule.character.c_str());
    }
    // Only the item that unlocks a console is added; the console itself gets into the list only
    // through a step that activates it.
    for (const quest::ConsoleLock& lock : story.roles.consoleLocks) {
        things.items.push_back(lock.itemNeeded.c_str());
    }
    // Of the single roles, just these three are added. The starting weapon, the hacking tool and
    // the wake room are not.
    for (const std::string* item :
         {&story.roles.grenade, &story.roles.swapWeapon, &story.roles.healingItem}) {
        things.items.push_back(item->c_str());
    }
    return things;
}

// Each call builds a new catalogue, which the caller owns and may change.
QuestCatalogue MakeQuestCatalogue() {
    QuestCatalogue catalogue;
    AddItems(catalogue.items);
    AddCharacters(catalogue.characters);
    AddConsoles(catalogue.consoles);
    return catalogue;
}
