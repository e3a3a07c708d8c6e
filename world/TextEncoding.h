#pragma once

#include <optional>
#include <string_view>

#include "world/LevelCheck.h"

// How many bytes of a file's start tell its encoding.
constexpr std::size_t kEncodingBytes = 1024;

// The game reads UTF-8 alone: a file that starts as UTF-16 or UTF-32 does
// (with a byte-order mark or without, its '<' a byte among NULs), or whose
// XML declaration names another encoding, is a problem that names it.
std::optional<LevelProblem> EncodingProblem(std::string_view start);
