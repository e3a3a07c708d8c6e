#pragma once

#include <string>
#include <vector>

#include "game/ISystem.h"
#include "world/Singleton.h"

// Reads the player's command lines and runs them through the command table.
// Where each group lives:
//   GetInstance, DestroyInstance: world/Singleton.h
//   Initialize (the command table), the prompts, Execute, Run, Help, Quit:
//     game/Parser.cpp
//   Take, Drop, List: commands/inventory.cpp
//   Examine: commands/examine.cpp
//   Go: commands/movement.cpp
//   Use: commands/use.cpp
//   Attack: commands/combat.cpp
//   Hack: commands/hacking.cpp
//   Talk: commands/talk.cpp
//   Activate: commands/activate.cpp
//   Save, Load: persistence/SaveCommands.cpp
class Parser : public ISystem, public Singleton<Parser> {
public:
    explicit Parser(Key) { Initialize(); }

    using CommandHandler = void (Parser::*)(std::string argument);

    // What Tab offers as a command's argument (game/Completion.cpp).
    enum class Completes {
        kNothing,
        kInventoryWord,  // List: the word Inventory
        kWaysOut,        // Go: the ways out of the room
        kItemsHere,      // Take: the items lying in the room
        kCarried,        // Drop, Use: what the player carries
        kCharacters,     // Talk: the characters in the room
        kRobots,         // Attack, Hack: the robots in the room
        kConsoles,       // Activate: the consoles in the room
        kAnything,       // Examine: Room, everything in the room and everything carried
        kSaveFiles,      // Save, Load: the .xml files and the folders
    };

    // One row of the command table: everything about a command but what its
    // handler does.
    struct Command {
        const char* word;
        CommandHandler handler;
        Completes completes = Completes::kNothing;
        // Answered with the fight's refusal, and not run, while the player is
        // in combat.
        bool refusedInFight = false;
        // Runs at the main prompt as the whole line, with no argument.
        bool worksAlone = false;
    };

    ~Parser() override = default;
    void Initialize() override;

    void ReadCommand();
    void ReadCombatCommand(const std::string& enemyName);
    // Asks for the combat prompt once the running command has finished. A
    // fight goes on turn after turn this way without the stack growing.
    void ContinueCombat(const std::string& enemyName);

    void Execute(std::string line);
    // Runs the command with the argument, or refuses it in a fight.
    void Run(const Command& command, std::string argument);

    // The command table, in the order Help lists it.
    const std::vector<Command>& Commands() const { return commandTable; }
    // The command of the word, or none when the word is not a command word.
    const Command* FindCommand(const std::string& word) const;

    // The command handlers, one file group per family under commands/.
    void Examine(std::string argument);
    void Attack(std::string argument);
    void Talk(std::string argument);
    void Go(std::string argument);
    void Take(std::string argument);
    void Drop(std::string argument);
    void List(std::string argument);
    void Use(std::string argument);
    void Save(std::string argument);
    void Load(std::string argument);
    void Help(std::string argument);
    void Quit(std::string argument);
    void Hack(std::string argument);
    void Activate(std::string argument);

private:
    std::string inputLine;
    std::string verb;
    std::string argument;
    bool invalidCommand = false;
    std::vector<Command> commandTable;
    bool combatContinues = false;
    std::string combatEnemy;

    // False when the player took a line back instead: the game goes back to
    // the top of its main loop at once (game/Journal.h).
    bool ReadInputLine();
    void Split(const std::string& line);
    const Command* Lookup(const std::string& word);
    void RunCombatTurn();
    void RunPendingCombat();
};
