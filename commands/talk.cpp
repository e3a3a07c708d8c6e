// Talk, the quest script and the ending.
#include "commands/talk.h"

#include <algorithm>

#include "game/Console.h"
#include "game/Parser.h"
#include "world/FightRules.h"
#include "world/Object.h"
#include "world/Player.h"
#include "world/Quest.h"
#include "world/Room.h"
#include "world/World.h"

namespace {

const char* const kCredits =
    "\t\t\tA text-adventure game by Tavrinel.\n"
    "\t\t\tFind more of Tavrinel's games wherever this one was found.\n ";

void HandOverReward(Player& player, const Friendly& character) {
    player.AddItem(character.reward);
    const quest::FirstTalkEffect* effect = quest::FirstTalkEffectOf(character.name);
    if (effect == nullptr) {
        return;
    }
    if (*effect == quest::FirstTalkEffect::kStrengthensWeapon) {
        if (auto* weapon = dynamic_cast<Weapon*>(player.weapon)) {
            weapon->damage = rules::StrengthenedDamage(weapon->damage);
        }
    } else if (Object* reward = player.FindItem(character.reward)) {
        // A reward missing from the catalogue is carried but cannot be wielded.
        player.weapon = reward;
    }
}

void GiveItem(Player& player, const quest::Step& step) {
    if (step.itemGiven != nullptr) {
        player.AddItem(step.itemGiven);
    }
}

void CompleteStep(Player& player, Friendly& character, const quest::Step& step) {
    for (const char* item : step.itemsTaken) {
        player.RemoveItem(item);
    }
    if (step.givesBeforeSpeaking) {
        GiveItem(player, step);
    }
    Out() << step.text << std::endl;
    if (!step.givesBeforeSpeaking) {
        GiveItem(player, step);
    }
    if (step.endsGame) {
        PlayEnding();
    } else {
        character.questDone = true;
    }
}

void ApplyQuestRule(Player& player, Friendly& character) {
    const quest::Step* step = quest::StepOf(character.name);
    if (step != nullptr && quest::StepReady(player, *step)) {
        CompleteStep(player, character, *step);
    }
}

}  // namespace

void Parser::Talk(std::string name) {
    Player& player = Player::GetInstance();
    if (player.currentRoom->KindOf(name) == RoomThing::Friendly) {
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
