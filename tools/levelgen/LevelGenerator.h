#pragma once

#include <filesystem>
#include <ostream>
#include <string>

// Large stations for the benchmarks, the tests and the fuzz corpora.
//
// The rooms lie on a grid, every one linked to its neighbours both ways, so
// every room can be reached from the start room. The level holds the whole
// quest (the Nav Deck locked, its key card from the Captain) and, in
// proportion to the rooms, more items, consoles, characters and robots. The
// game accepts it, the level tool finds nothing to warn about, and the same
// rooms and seed always give the same text.

// The quest needs this many rooms: the start room, the Nav Deck, the Med Bay
// and one room for each of the four consoles the Captain waits for.
inline constexpr int kFewestGeneratedRooms = 8;
// Far beyond any benchmark, and still well within memory.
inline constexpr int kMostGeneratedRooms = 10'000'000;

// Writes the level file's text to the stream as it makes it: its memory
// grows neither with the text nor with the rooms. Throws
// std::invalid_argument when rooms is outside
// [kFewestGeneratedRooms, kMostGeneratedRooms], and std::runtime_error,
// saying why, at the first write the stream refuses.
void PrintGeneratedLevel(std::ostream& out, int rooms, unsigned seed = 1);

// The level file's text, whole. Throws std::invalid_argument when rooms is outside
// [kFewestGeneratedRooms, kMostGeneratedRooms].
std::string GenerateLevel(int rooms, unsigned seed = 1);

// Writes GenerateLevel(rooms, seed) to the file; throws std::runtime_error
// when it cannot be written.
void WriteGeneratedLevel(const std::filesystem::path& file, int rooms, unsigned seed = 1);
