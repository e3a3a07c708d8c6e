// Talk, the quest script and the ending.
#include "commands/talk.h"
#include "game/Console.h"
#include "game/Parser.h"
#include "world/Integer.h"
#include "world/Object.h"
#include "world/Player.h"
#include "world/Room.h"
#include "world/Vocabulary.h"
#include "world/World.h"

namespace {

const char* const kAmbroText =
    " \n Here is the HackDex as I promised. Hacked enemies won't attack you. You can only hack "
    "the Dreadbots or Mortroids with it.";
const char* const kCaptainText =
    " \n Good ! You have activated them. Ambro had revoked the access card to Nav Deck. Here is "
    "the new key card to Nav Deck. \nGo to Nav Deck and enable shields and naviagtion systems. ";
const char* const kNavOfficerText =
    "\nYou did it ! We have regained the ship's navigation controls. We are being re-routed to "
    "safe location.\nThank you for helping us ! Captain sends his regards. ";
const char* const kCredits =
    "\t\t\tA text-adventure game by Tavrinel.\n"
    "\t\t\tFind more of Tavrinel's games wherever this one was found.\n ";

bool IsActivated(const char* consoleName) {
    const Special* console = World::GetInstance().FindSpecial(consoleName);
    return console != nullptr && console->activated;
}

bool CarriesAll(const Player& player, std::initializer_list<const char*> items) {
    for (const char* item : items) {
        if (player.FindItem(item) == nullptr) {
            return false;
        }
    }
    return true;
}

void HandOverReward(Player& player, const Friendly& character) {
    player.AddItem(character.reward);
    if (character.name == quest::kItSpecialist) {
        if (auto* weapon = dynamic_cast<Weapon*>(player.weapon)) {
            weapon->damage = WrappingAdd(weapon->damage, rules::kItSpecialistBonus);
        }
    } else if (character.name == quest::kGuardCommander) {
        // A reward missing from the catalogue is carried but cannot be wielded.
        if (Object* reward = player.FindItem(character.reward)) {
            player.weapon = reward;
        }
    }
}

void ApplyQuestRule(Player& player, Friendly& character) {
    if (character.name == quest::kAmbro) {
        const auto parts = {quest::kBatteryPack, quest::kBaseModule, quest::kZigBeeModule,
                            quest::kIcChip};
        if (CarriesAll(player, parts)) {
            for (const char* part : parts) {
                player.RemoveItem(part);
            }
            player.AddItem(quest::kHackDex);
            Out() << kAmbroText << std::endl;
            character.questDone = true;
        }
    } else if (character.name == quest::kCaptain) {
        if (IsActivated(quest::kLeftThruster) && IsActivated(quest::kRightThruster) &&
            IsActivated(quest::kBlastDoorConsole) && IsActivated(quest::kQuantumCoreConsole)) {
            Out() << kCaptainText << std::endl;
            player.AddItem(quest::kKeyCard);
            character.questDone = true;
        }
    } else if (character.name == quest::kNavOfficer) {
        if (IsActivated(quest::kNavigationConsole)) {
            Out() << kNavOfficerText << std::endl;
            PlayEnding();
        }
    }
}

}  // namespace

void Parser::Talk(std::string name) {
    if (RefusedInCombat()) {
        return;
    }
    Player& player = Player::GetInstance();
    if (player.currentRoom->KindOf(name) == "friendly") {
        player.TalkTo(name);
        return;
    }
    Out() << " Ummm... there is no " << name << " here..." << std::endl;
}

void Player::TalkTo(std::string name) {
    Friendly* character = currentRoom->friendlies.at(name);
    if (character == nullptr) {
        return;
    }
    Out() << character->dialog << std::endl;
    if (!character->rewardGiven) {
        HandOverReward(*this, *character);
    }
    character->rewardGiven = true;
    if (!character->questDone) {
        ApplyQuestRule(*this, *character);
    }
}

void PlayEnding() {
    TheConsole().Pause(rules::kEndingPauseMs);
    Out() << " \n\n\n\t\t\tTHANK YOU FOR PLAYING QUILLANDRINE\n " << std::endl;
    TheConsole().Pause(rules::kEndingPauseMs);
    Out() << kCredits << std::endl;
    TheConsole().Pause(rules::kEndingPauseMs);
}
