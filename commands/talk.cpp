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

// Runs a talk: the character's dialog, then a reward on the first talk, then the story step tied
// to that character. The flags rewardGiven and questDone on the character keep these from
// happening again. A step that ends the game plays the ending.
void HandOverReward(Player& player, const Friendly& character) {
    player.AddItem(character.reward);
    const quest::FirstTalk* rule = quest::TheStory().FirstTalkOf(character.name);
    if (rule == nullptr) {
        return;
    }
    if (rule->effect == quest::FirstTalkEffect::kStrengthensWeapon) {
        // The cast gives null when nothing is wielded or when the item is no Weapon, and the bonus
        // is then passed over.
        if (auto* weapon = dynamic_cast<Weapon*>(player.weapon)) {
            weapon->damage = rules::StrengthenedDamage(weapon->damage, rule->bonus);
        }
    } else if (Object* reward = player.FindItem(character.reward)) {
        // A reward missing from the catalogue is carried but cannot be wielded.
        player.weapon = reward;
    }
}

// Handing the item over prints nothing, so it may come before the text.
void CompleteStep(Player& player, Friendly& character, const quest::Step& step) {
    for (const std::string& item : step.itemsTaken) {
        player.RemoveItem(item);
    }
    if (!step.itemGiven.empty()) {
        player.AddItem(step.itemGiven);
    }
    Out() << step.text << std::endl;
    // An ending step leaves questDone unset, so a later talk tries the step again if it is ready.
    if (step.endsGame) {
        PlayEnding();
    } else {
        character.questDone = true;
    }
}

// A character without a step, or whose step is not ready, is left as is and can be tried at the
// next talk.
void ApplyQuestRule(Player& player, Friendly& character) {
    const quest::Step* step = quest::TheStory().StepOf(character.name);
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
    // at() throws for a name the room does not hold; Talk checks for a friendly character before
    // calling.
    Friendly* character = currentRoom->friendlies.at(name);
    if (character == nullptr) {
        return;
    }
    Out() << character->dialog << std::endl;
    // The reward comes before the quest step, so an item just received already counts when the
    // step's readiness is tested.
    if (!character->rewardGiven) {
        HandOverReward(*this, *character);
    }
    character->rewardGiven = true;
    if (!character->questDone) {
        ApplyQuestRule(*this, *character);
    }
}

// Title and credits are optional, but the three pauses are kept without them. The console is told
// last, after the texts are out.
void PlayEnding() {
    const quest::Ending& ending = quest::TheStory().ending;
    TheConsole().Pause(rules::kEndingPauseMs);
    if (ending.title) {
        Out() << *ending.title << std::endl;
    }
    TheConsole().Pause(rules::kEndingPauseMs);
    if (ending.credits) {
        Out() << *ending.credits << std::endl;
    }
    TheConsole().Pause(rules::kEndingPauseMs);
    TheConsole().StoryEnded();
}
