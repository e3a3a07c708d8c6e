#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

// What the game was asked to do on its command line.
struct CommandLine {
    enum class Action { Play, ShowHelp, ShowVersion, WrongUsage };

    Action action = Action::Play;
    std::string levelPath;
    // Where everything shown and typed is also appended, when asked for.
    std::optional<std::string> transcriptPath;
};

// Reads the arguments after the program's name. Options are long ones,
// "--level FILE" or "--level=FILE"; anything else is wrong usage, and so is a
// station that does not come with the game. --station and --level both choose
// the level: the last of them counts. A station is found in the folder of
// the default level.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments,
                             const std::string& defaultLevelPath);

void PrintUsage(std::ostream& out);
void PrintHelp(std::ostream& out, const std::string& defaultLevelPath);
void PrintVersion(std::ostream& out, const std::string& version);
