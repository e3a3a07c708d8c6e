/*
 * Turns each line from the journal into a call of a command handler. The main prompt goes through
 * Execute and the fight's prompt through RunCombatTurn; both split the line, look the verb up in
 * the table and call Run. Split and Lookup report trouble through the shared invalidCommand flag,
 * which must be cleared once the message is out, or the next line would be refused too. A handler
 * that wants another fight turn calls ContinueCombat, and the turn starts only after that handler
 * has returned.
 */
#include "game/Parser.h"

#include <iterator>
#include <utility>

#include "game/Console.h"
#include "game/GameTexts.h"
#include "game/Journal.h"
#include "game/TypedLine.h"
#include "world/Player.h"

namespace {

using C = Parser::Completes;

// The command table, in the order Help lists it and Lookup searches it.
// clang-format off
const Parser::Command kCommandTable[] = {
    // word      handler             Tab offers          refusedInFight  worksAlone
    {"Examine",  &Parser::Examine,   C::kAnything,       false},
    {"Attack",   &Parser::Attack,    C::kRobots,         false},
    {"Talk",     &Parser::Talk,      C::kCharacters,     true},
    {"Go",       &Parser::Go,        C::kWaysOut,        true},
    {"Take",     &Parser::Take,      C::kItemsHere,      false},
    {"Drop",     &Parser::Drop,      C::kCarried,        false},
    {"List",     &Parser::List,      C::kInventoryWord,  false},
    {"Use",      &Parser::Use,       C::kCarried,        false},
    {"Save",     &Parser::Save,      C::kSaveFiles,      true},
    {"Load",     &Parser::Load,      C::kSaveFiles,      true},
    {"Help",     &Parser::Help,      C::kNothing,        false,          true},
    {"Quit",     &Parser::Quit,      C::kNothing,        true,           true},
    {"Hack",     &Parser::Hack,      C::kRobots,         false},
    {"Activate", &Parser::Activate,  C::kConsoles,       true},
};
// clang-format on

}  // namespace

void Parser::Initialize() {
    // assign replaces the rows, so calling this again does not double the table.
    commandTable.assign(std::begin(kCommandTable), std::end(kCommandTable));
}

bool Parser::ReadInputLine() {
    std::optional<std::string> line = Journal::GetInstance().ReadCommandLine(texts::kPrompt);
    if (!line) {
        return false;
    }
    inputLine = std::move(*line);
    return true;
}

void Parser::ReadCommand() {
    if (!ReadInputLine()) {
        return;
    }
    // When no line came, neither Execute nor the pending fight may run: inputLine still holds the
    // previous command.
    Execute(inputLine);
    RunPendingCombat();
}

void Parser::ReadCombatCommand(const std::string& enemyName) {
    combatEnemy = enemyName;
    do {
        // Cleared before the turn, so that the fight goes on only if this turn's command asks for
        // it through ContinueCombat. A line taken back leaves it false and so ends the loop.
        combatContinues = false;
        RunCombatTurn();
    } while (combatContinues);
}

// Only leaves a request; RunPendingCombat or the loop in ReadCombatCommand picks it up.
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
        // Set before the command runs, since Run checks it to refuse commands such as Go or Save.
        Player::GetInstance().inCombat = true;
        if (!ReadInputLine()) {
            return;
        }
        Split(inputLine);
        // Lookup returns null only together with setting invalidCommand, so the pointer is safe to
        // follow once the flag is found clear. worksAlone is not consulted here, so a line without
        // an argument is refused and the prompt comes again.
        const Command* command = invalidCommand ? nullptr : Lookup(verb);
        if (!invalidCommand) {
            Run(*command, argument);
            return;
        }
        Out() << " Invalid Command ! Try saying ' Help Me ' " << std::endl;
        invalidCommand = false;
    }
}

void Parser::Execute(std::string line) {
    // The whole line is compared first: Help alone matches and runs with an empty argument, while
    // Help Me does not match and is split into verb and argument.
    const Command* alone = FindCommand(line);
    if (alone != nullptr && alone->worksAlone) {
        Run(*alone, "");
        return;
    }
    Split(line);
    const Command* command = invalidCommand ? nullptr : Lookup(verb);
    if (!invalidCommand) {
        Run(*command, argument);
    }
    // Tested again rather than in an else, so that a handler that sets the flag gets the same
    // message.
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

// The match is exact, capitals included. The pointer goes into commandTable and holds until
// Initialize fills it again.
const Parser::Command* Parser::FindCommand(const std::string& word) const {
    for (const Command& command : commandTable) {
        if (word == command.word) {
            return &command;
        }
    }
    return nullptr;
}

// FindCommand for a typed verb: an unknown word also marks the line as invalid.
const Parser::Command* Parser::Lookup(const std::string& word) {
    const Command* command = FindCommand(word);
    if (command == nullptr) {
        invalidCommand = true;
    }
    return command;
}

void Parser::Run(const Command& command, std::string argumentGiven) {
    // Refusal happens here, before the handler is entered, so handlers need no check of their own
    // for it.
    if (command.refusedInFight && Player::GetInstance().inCombat) {
        Out() << " You are in a combat ! You can't do that ! " << std::endl;
        return;
    }
    (this->*command.handler)(std::move(argumentGiven));
}

void Parser::Help(std::string) {
    Out() << "You could use the commands : " << std::endl;
    for (const Command& command : commandTable) {
        Out() << command.word << std::endl;
    }
}

void Parser::Quit(std::string) {
    Out() << " Unsaved progress will be lost ! Are you really abandoning the ship ? [Y/N]"
          << std::endl;
    // Read through the journal as an answer, so that it is taken back and played again along with
    // Quit. Only an exact Y ends the game; at the end of input the empty optional compares unequal
    // and the game goes on.
    std::optional<std::string> answer = Journal::GetInstance().ReadAnswer();
    if (answer == "Y") {
        TheConsole().EndGame(0);
    }
}
