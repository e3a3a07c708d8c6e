#include "game/Parser.h"

#include "game/Console.h"
#include "world/Integer.h"
#include "world/Player.h"

namespace {

Parser* instance = nullptr;

}  // namespace

Parser& Parser::GetInstance() {
    if (instance == nullptr) {
        instance = new Parser();
        instance->Initialize();
    }
    return *instance;
}

void Parser::DestroyInstance() {
    delete instance;
    instance = nullptr;
}

void Parser::Initialize() {
    commandTable = {
        {"Examine", &Parser::Examine}, {"Attack", &Parser::Attack},     {"Talk", &Parser::Talk},
        {"Go", &Parser::Go},           {"Take", &Parser::Take},         {"Drop", &Parser::Drop},
        {"List", &Parser::List},       {"Use", &Parser::Use},           {"Save", &Parser::Save},
        {"Load", &Parser::Load},       {"Help", &Parser::Help},         {"Quit", &Parser::Quit},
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

void Parser::ReadCombatCommand(std::string enemyName) {
    combatEnemy = std::move(enemyName);
    do {
        combatContinues = false;
        RunCombatTurn();
    } while (combatContinues);
}

void Parser::ContinueCombat(std::string enemyName) {
    combatEnemy = std::move(enemyName);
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
    if (line == "Help") {
        Help("");
        return;
    }
    if (line == "Quit") {
        Quit("");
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

void Parser::Split(std::string line) {
    std::size_t position = 0;
    while (position < line.size() && IsSpace(line[position])) {
        ++position;
    }
    std::size_t wordStart = position;
    while (position < line.size() && !IsSpace(line[position])) {
        ++position;
    }
    verb = line.substr(wordStart, position - wordStart);
    argument = line.substr(position);
    if (argument.empty() || argument == " ") {
        invalidCommand = true;
        return;
    }
    argument.erase(0, 1);
}

Parser::CommandHandler Parser::Lookup(std::string word) {
    for (const auto& [commandWord, handler] : commandTable) {
        if (word == commandWord) {
            return handler;
        }
    }
    invalidCommand = true;
    return nullptr;
}

void Parser::Help(std::string) {
    Out() << "You could use the commands : " << std::endl;
    for (const auto& [commandWord, handler] : commandTable) {
        Out() << commandWord << std::endl;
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
