#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

class Player;

// What Tab can finish in a line typed at a prompt: the command word while it
// is being typed, then whatever that command can take in the current state.
struct Completion {
    // Where the command word or the name being completed begins in the line.
    std::size_t start = 0;
    // Whole command words or names that begin with the text from start on,
    // in byte order, each once.
    std::vector<std::string> candidates;
    // Set while the command word itself is being completed.
    bool commandWord = false;
    // At the combat prompt: only what a fight takes is offered, and Help
    // needs its argument there.
    bool inFight = false;
};

// The candidates for the line typed so far (up to the cursor), read from the
// player's room and inventory and, for Save and Load, the .xml files and the
// folders of the folder (the working folder in the game). In a fight (the
// player's inCombat, which is set exactly while the combat prompt reads) the
// commands a fight refuses are left out.
// Only reads: nothing in the world changes.
Completion CompleteLine(const std::string& typed, const Player& player,
                        const std::filesystem::path& folder);

// The text Tab adds after what is typed: what every candidate has in common
// past it, and after a lone command word that takes an argument, the blank
// that separates them. A name is never followed by a blank, which would
// become part of it.
std::string CompletionText(const Completion& completion, const std::string& typed);
