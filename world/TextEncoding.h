#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string_view>

#include "world/LevelCheck.h"

// How many bytes of a file's start tell its encoding.
constexpr std::size_t kEncodingBytes = 1024;

// The game reads UTF-8 alone: a file that starts as UTF-16 or UTF-32 does
// (with a byte-order mark or without, its '<' a byte among NULs), or whose
// XML declaration names another encoding, is a problem that names it. A file
// that declares another encoding but is UTF-8 all the same (it has the
// UTF-8 byte-order mark, or isUtf8, asked only then, says so) needs only
// its declaration changed, and the problem says that.
std::optional<LevelProblem> EncodingProblem(std::string_view start,
                                            const std::function<bool()>& isUtf8);

// Whether every byte of the file, from where it stands, belongs to a UTF-8
// character; the file is read to its end.
bool RestIsUtf8(std::FILE* file);
