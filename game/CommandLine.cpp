/*
 * Turns the program's arguments into a CommandLine and prints the usage, help and version texts.
 * The parse is one pass over the arguments, and its index is shared with the helpers: one that
 * takes its value from the next argument moves the index onto it, so the loop's own step then goes
 * past both. A chosen level is held apart from the default until the pass has ended well. The
 * station names in the usage and help texts are read from kShippedStations, so both follow that
 * table.
 */
#include "game/CommandLine.h"

#include <string_view>

#include "game/Stations.h"

namespace {

// Takes the value of an option that needs one, written after "=" or as the
// next argument; false when there is none.
bool TakeValue(std::string_view option, const std::vector<std::string>& arguments, std::size_t& at,
               std::optional<std::string>& value) {
    const std::string& argument = arguments[at];
    // The next argument is taken whatever it looks like: "--level --help" names a level file
    // called "--help" and shows no help.
    if (argument == option) {
        if (at + 1 == arguments.size()) {
            return false;
        }
        value = arguments[++at];
        return true;
    }
    // IsOption has already found the '=' just past the option, so the cut is in range:
    // "--level=a.xml" loses 8 characters and leaves "a.xml". "--level=" gives an empty value,
    // which still counts as given.
    value = argument.substr(option.size() + 1);
    return true;
}

bool IsOption(const std::string& argument, std::string_view option) {
    // The '=' keeps "--levels" from passing for "--level"; the size is compared first so that the
    // index stays inside the argument.
    return argument == option || (argument.starts_with(option) && argument.size() > option.size() &&
                                  argument[option.size()] == '=');
}

// Takes the station named by --station as the level to play; false when no
// station has that name.
bool TakeStation(const std::vector<std::string>& arguments, std::size_t& at,
                 const std::string& defaultLevelPath, std::optional<std::string>& level) {
    std::optional<std::string> name;
    if (!TakeValue("--station", arguments, at, name)) {
        return false;
    }
    const ShippedStation* station = FindShippedStation(*name);
    if (station == nullptr) {
        return false;
    }
    // Reached only for a known station, so a failed lookup leaves an earlier choice as it was.
    level = ShippedStationPath(*station, defaultLevelPath);
    return true;
}

// "newdawn|halcyon"
std::string StationNames() {
    std::string names;
    for (const ShippedStation& station : kShippedStations) {
        if (!names.empty()) {
            names += '|';
        }
        names += station.name;
    }
    return names;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments,
                             const std::string& defaultLevelPath) {
    CommandLine line;
    line.levelPath = defaultLevelPath;
    std::optional<std::string> level;
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const std::string& argument = arguments[at];
        bool understood = true;
        if (argument == "--help") {
            // The pass goes on after this: a later --version replaces the action, and a later
            // argument that is not understood still makes it wrong usage.
            line.action = CommandLine::Action::ShowHelp;
        } else if (argument == "--version") {
            line.action = CommandLine::Action::ShowVersion;
        } else if (IsOption(argument, "--level")) {
            understood = TakeValue("--level", arguments, at, level);
        } else if (IsOption(argument, "--station")) {
            understood = TakeStation(arguments, at, defaultLevelPath, level);
        } else if (IsOption(argument, "--transcript")) {
            understood = TakeValue("--transcript", arguments, at, line.transcriptPath);
        } else {
            understood = false;
        }
        if (!understood) {
            // The first bad argument ends the pass. levelPath is then still the default, even when
            // a level was named before it.
            line.action = CommandLine::Action::WrongUsage;
            return line;
        }
    }
    if (level) {
        line.levelPath = *level;
    }
    return line;
}

void PrintUsage(std::ostream& out) {
    out << "usage: quillandrine [--station " << StationNames()
        << "] [--level FILE] [--transcript FILE]\n"
           "       quillandrine --help | --version\n";
}

void PrintHelp(std::ostream& out, const std::string& defaultLevelPath) {
    PrintUsage(out);
    out << "\n"
           "Plays Quillandrine, a text adventure aboard a space station overrun by robots.\n"
           "Type Help in the game for its commands.\n"
           "\n"
           "  --station NAME     play a station that comes with the game:\n";
    for (const ShippedStation& station : kShippedStations) {
        // The mark goes to the first entry by its address, so station has to stay a reference: the
        // address of a copy would never match.
        out << "                       " << station.name << "  " << station.title
            << (&station == &kShippedStations.front() ? " (played by default)" : "") << "\n";
    }
    out << "  --level FILE       play the station in FILE instead of\n"
           "                     "
        << defaultLevelPath
        << "\n"
           "  --transcript FILE  also append everything shown and every line typed to FILE\n"
           "  --help             print this help and leave\n"
           "  --version          print the name and version and leave\n"
           "\n"
           "At a terminal, Alt-U (Escape, then u) takes back the last command, all the way\n"
           "to the start of the game, and Alt-R plays again a command taken back.\n";
}

void PrintVersion(std::ostream& out, const std::string& version) {
    out << "quillandrine " << version << "\n";
}
