#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/Completion.h"

class Player;

// What the web page shows as buttons under its input: for each candidate of
// the completion, the line that Tab would make of the typed one if that
// candidate were the only one (with its blank after a command word that takes
// an argument). So a tapped suggestion puts into the input exactly what Tab
// would have. In a fight, Help comes with the word the combat prompt asks for.
std::vector<std::string> SuggestedLines(const Completion& completion, const std::string& typed);

// What the game is reading when the page asks.
struct SuggestionContext {
    // Quit's question, not a command.
    bool question = false;
    // The command line the game took last, as typed.
    std::string lastLine;
    // Where Save and Load find their files.
    std::filesystem::path folder = ".";
};

// The page's suggestions for the line typed so far: Y and N at Quit's
// question; at a command prompt the suggested lines, led by the valid form of
// the last line when that differs from it only in letter case or blanks,
// and for Save by a ready name.
std::vector<std::string> PageSuggestions(const std::string& typed, const Player& player,
                                         const SuggestionContext& context);

// The command the line means when it differs from one the game takes only in
// the letter case of its words or in its blanks, written as the game takes
// it; nothing when no command fits. A name the game knows must match one of
// those Tab offers; a free name (a save's) keeps its letters.
std::optional<std::string> ValidFormOf(const std::string& line, const Player& player,
                                       const std::filesystem::path& folder);

// A save name for the room the player is in that no file of the folder has
// yet: the room's name and the first number free ("Cargo Hold 2.xml").
std::string ReadySaveName(const Player& player, const std::filesystem::path& folder);

// The Save command line with that ready name, in the game's own command word.
std::string ReadySaveLine(const Player& player, const std::filesystem::path& folder);
