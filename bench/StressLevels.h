#pragma once

#include <string>

// Stations made to find the level tool's worst cases, beside the generated
// ones (tools/levelgen), which hold the quest and nothing to warn about.

// A row of rooms, each locked by a key card lying in the room before it: the
// quest analysis gains the keys one at a time.
std::string KeyChainLevel(int rooms);

// A row of open rooms, each with a locked vault below it whose key card lies
// inside the vault: every vault is a lock that never opens, with a warning
// of its own.
std::string VaultsLevel(int openRooms);

// VaultsLevel with a slip of the author's in every deck that check warns
// of: a way to a room named almost like the deck, which the level lacks (a
// "did you mean" for each); the key card lying in the vault counted 2; each
// key card a weapon without damage.
std::string VaultSlipsLevel(int openRooms);

// One room with that many ways, each in a direction of its own to a room of
// its own that leads back: check weighs every way against the ways back.
std::string OneRoomOfManyWaysLevel(int ways);

// The generated station of that many rooms (tools/levelgen, seed 1) with the
// robots of every third room, in the order of the file, replaced by 1,000
// Dreadbots: the autopilot meets rooms it must hack its way through, or
// walk around.
std::string DreadbotLevel(int rooms);
