#pragma once

#include <cstdint>
#include <cstdio>

#include "files/RegularFile.h"

// The open file as if it ended after its first `most` bytes: a stream that
// never reads past them, however long the file grows while it is read, and
// whose end (as a reader seeking there finds it) is the smaller of `most` and
// the file's size. It reads through the file's descriptor, which must stay
// open as long as the stream; the file's own position is left as it was.
// Throws std::bad_alloc when there is no memory for the stream, the one
// reason it cannot be made.
OpenFile FirstBytesOf(std::FILE* file, std::uint64_t most);
