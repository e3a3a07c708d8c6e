#include "game/Parser.h"

#include "game/Console.h"
#include "game/TypedLine.h"
#include "world/Player.h"

void Parser::Initialize() {
    commandTable = {
        {"Examine", &Parser::Examine}, {"Attack", &Parser::Attack},
        {"Talk", &Parser::Talk},       {"Go", &Parser::Go},
        {"Take", &Parser::Take},       {"Drop", &Parser::Drop},
        {"List", &Parser::List},       {"Use", &Parser::Use},
        {"Save", &Parser::Save},       {"Load", &Parser::Load},
        {"Help", &Parser::Help, true}, {"Quit", &Parser::Quit, true},
        {"Hack", &Parser::Hack},       {"Activate", &Parser::Activate},
    };
}

void Parser::ReadInputLine() {
    std::optional<std::string> line = TheConsole().ReadCommandLine("\n > ");
    if (!line) {
        TheConsole().EndGame(0);
    }
    inputLine = std::move(*line);
}

void Parser::ReadCommand() {
    ReadInputLine();
    Execute(inputLine);
    RunPendingCombat();
}

void Parser::ReadCombatCommand(const std::string& enemyName) {
    combatEnemy = enemyName;
    do {
        combatContinues = false;
        RunCombatTurn();
    } while (combatContinues);
}

void Parser::ContinueCombat(const std::string& enemyName) {
    combatEnemy = enemyName;
    combatContinues = true;
}

void Parser::RunPendingCombat() {
    if (combatContinues) {
        ReadCombatCommand(combatEnemy);
    }
}

void Parser::RunCombatTurn() {
    for (;;) {
        Player::GetInstance().inCombat = true;
        ReadInputLine();
        Split(inputLine);
        CommandHandler handler = invalidCommand ? nullptr : Lookup(verb);
        if (!invalidCommand) {
            (this->*handler)(argument);
            return;
        }
        Out() << " Invalid Command ! Try saying ' Help Me ' " << std::endl;
        invalidCommand = false;
    }
}

void Parser::Execute(std::string line) {
    const Command* alone = FindCommand(line);
    if (alone != nullptr && alone->worksAlone) {
        (this->*alone->handler)("");
        return;
    }
    Split(line);
    CommandHandler handler = invalidCommand ? nullptr : Lookup(verb);
    if (!invalidCommand) {
        (this->*handler)(argument);
    }
    if (invalidCommand) {
        Out() << "Invalid Command" << std::endl;
        invalidCommand = false;
    }
}

void Parser::Split(const std::string& line) {
    TypedLine split = SplitTypedLine(line);
    verb = std::move(split.verb);
    argument = std::move(split.argument);
    if (!split.hasArgument) {
        invalidCommand = true;
    }
}

const Parser::Command* Parser::FindCommand(const std::string& word) const {
    for (const Command& command : commandTable) {
        if (word == command.word) {
            return &command;
        }
    }
    return nullptr;
}

Parser::CommandHandler Parser::Lookup(const std::string& word) {
    const Command* command = FindCommand(word);
    if (command == nullptr) {
        invalidCommand = true;
        return nullptr;
    }
    return command->handler;
}

void Parser::Help(std::string) {
    Out() << "You could use the commands : " << std::endl;
    for (const Command& command : commandTable) {
        Out() << command.word << std::endl;
    }
}

void Parser::Quit(std::string) {
    if (RefusedInCombat()) {
        return;
    }
    Out() << " Unsaved progress will be lost ! Are you really abandoning the ship ? [Y/N]"
          << std::endl;
    std::optional<std::string> answer = TheConsole().ReadLine();
    if (answer == "Y") {
        TheConsole().EndGame(0);
    }
}

bool RefusedInCombat() {
    if (!Player::GetInstance().inCombat) {
        return false;
    }
    Out() << " You are in a combat ! You can't do that ! " << std::endl;
    return true;
}
