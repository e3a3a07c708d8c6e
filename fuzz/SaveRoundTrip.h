#pragma once

#include <optional>
#include <string>

// Checks Save and Load in the working directory from the player's state now,
// which must be out of a fight (where both are refused):
// - Save then Load gives back the current room, the start room, the weapon
//   with its damage, the health as "%.8g" writes it, and the inventory as
//   Load arranges it (one Pulse Rifle, the oldest entry);
// - of Save, Load, Save, Load, Save, the last two files are the same bytes.
// Returns what is broken, or nothing. The game goes on from the last Load.
std::optional<std::string> BrokenSaveRoundTrip();
