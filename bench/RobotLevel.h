#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "world/Vocabulary.h"

// The level of a given size that asks for the most robots: a chain of rooms,
// each with the 1,000 robots a room may hold and a way to the next, in as
// few bytes as the level format allows. The start room's description pads
// the file to exactly the size asked for.
struct RobotLevel {
    std::string text;
    int rooms = 0;
    long robots = 0;
};

inline constexpr int kRobotsPerRoom = rules::kMostRobotsInARoom;

// Throws std::invalid_argument when not even one room fits in the bytes.
RobotLevel MakeRobotLevel(std::size_t bytes);

// Writes the level to the file; throws std::runtime_error when it cannot.
void WriteRobotLevel(const std::filesystem::path& file, const RobotLevel& level);
