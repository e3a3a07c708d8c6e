#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/FreshGame.h"
#include "game/ScriptedConsole.h"

// A fuzzing run reads none of the game's output: it is formatted and thrown
// away, with no marks and no record of pauses.
void ThrowOutputAway(ScriptedConsole& console);

// The bytes split into lines the way the game reads standard input (line
// feed removed, nothing else; a last line without a line feed still counts),
// at most mostLines of them.
std::vector<std::string> SplitLines(std::string_view bytes, std::size_t mostLines);

// The shipped level, by absolute path (the fuzzers leave the repository's
// working directory). QUILL_FUZZ_LEVEL in the environment names another one.
std::string ShippedLevelPath();

// Makes a new private folder under the temporary folder the working
// directory, so that whatever the game saves during fuzzing lands there.
void EnterScratchFolder();
// Removes everything in the scratch folder, so one input never sees the
// files another one saved.
void ClearScratchFolder();
void WriteFile(const std::string& path, std::string_view bytes);

// Stops the run with a message when a promise of the game is broken.
void Require(bool holds, const char* what);
// The player has a current room, a start room and a weapon.
void RequirePlayablePlayer();
// Save then Load gives the player back as Load arranges him, and Save, Load,
// Save, Load, Save writes the last two files alike (fuzz/SaveRoundTrip.h).
// Nothing to check in a fight, where both are refused.
void RequireSaveRoundTrip();
