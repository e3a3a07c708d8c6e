// Hack: the HackDex against Dreadbots and Mortroids.
#include "game/Console.h"
#include "game/Parser.h"
#include "world/HackRules.h"
#include "world/Player.h"
#include "world/Room.h"
#include "world/Vocabulary.h"
#include "world/World.h"

// Hacks one robot in the current room with the story's hacking tool. The name is judged first,
// then the tool, then whether such an enemy is here, and the first test that fails ends the
// command with its own message. The outcome then either removes the robot or changes its attack
// strength.
void Parser::Hack(std::string name) {
    if (rules::CanBeHacked(name)) {
        Player::GetInstance().HackEnemy(name);
        return;
    }
    Out() << " You can hack only Dreadbots or Mortroids" << std::endl;
}

void Player::HackEnemy(std::string name) {
    const std::string& tool = World::GetInstance().story.roles.hackingTool;
    // An empty role means the story names no hacking tool; hacking is then refused, with general
    // words in place of the tool's name.
    if (tool.empty() || FindItem(tool) == nullptr) {
        Out() << " You need a " << (tool.empty() ? "hacking tool" : tool) << " to hack it "
              << std::endl;
        return;
    }
    Enemy* enemy = currentRoom->FirstEnemy(name);
    if (enemy == nullptr) {
        Out() << " There is no " << name << " in this room ! " << std::endl;
        return;
    }
    rules::HackOutcome outcome = rules::OutcomeOfHack(*enemy);
    if (outcome == rules::HackOutcome::kDestroysItself) {
        Out() << " Hacking Dreadbot... " << std::endl;
        TheConsole().Pause(rules::kHackPauseMs);
        Out() << " Dreadbot auto destruct sequence initiated... " << std::endl;
        TheConsole().Pause(rules::kHackPauseMs);
        Out() << " Dreadbot destroyes itself.." << std::endl;
        // Ends the life of the robot that enemy points to, so the pointer is not used after this.
        currentRoom->RemoveFirstEnemy(name);
        inCombat = false;
        return;
    }
    // Leaves before the attack is touched, so a weakened robot is not weakened a second time.
    if (outcome == rules::HackOutcome::kAlreadyWeakened) {
        Out() << " Mortroid already hacked ! " << std::endl;
        return;
    }
    Out() << " Hacking Mortroid... " << std::endl;
    TheConsole().Pause(rules::kHackPauseMs);
    Out() << " Mortroid attack strength reduced.... " << std::endl;
    TheConsole().Pause(rules::kHackPauseMs);
    // Changes this one robot; AttackEnemy reads the new strength when it next answers a shot.
    enemy->attack = rules::AttackAfterHack(enemy->attack);
    enemy->hacked = true;
}
