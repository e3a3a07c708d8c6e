/*
 * Presents a capped view of an open file as a custom C library stream. FirstBytesOf allocates a
 * Window and passes it as the stream's cookie; the library hands it back to the read, seek and
 * close callbacks, which is how reads and seeks share one position. Reads use pread at that
 * position, so the descriptor's own offset does not move.
 */
#include "files/FirstBytes.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <new>

namespace {

struct Window {
    int descriptor;
    std::uint64_t most;
    std::uint64_t position = 0;
};

std::uint64_t EndOf(const Window& window) {
    struct stat status {};
    // When the size cannot be learned, the cap alone serves as the end.
    if (fstat(window.descriptor, &status) != 0 || status.st_size < 0) {
        return window.most;
    }
    return std::min<std::uint64_t>(window.most, static_cast<std::uint64_t>(status.st_size));
}

ssize_t ReadWindow(void* cookie, char* bytes, std::size_t size) {
    auto& window = *static_cast<Window*>(cookie);
    if (window.position >= window.most) {
        return 0;
    }
    // With most 10 and position 8, a request for 4096 bytes becomes one for 2. The check above
    // keeps the unsigned subtraction from wrapping.
    std::size_t wanted = std::min<std::uint64_t>(size, window.most - window.position);
    ssize_t got;
    do {
        got = pread(window.descriptor, bytes, wanted, static_cast<off_t>(window.position));
    } while (got < 0 && errno == EINTR);
    if (got > 0) {
        window.position += static_cast<std::uint64_t>(got);
    }
    return got;
}

// The offset's type is the C library's own (off64_t in glibc, off_t elsewhere).
template <typename Offset>
int SeekWindow(void* cookie, Offset* offset, int whence) {
    auto& window = *static_cast<Window*>(cookie);
    std::int64_t base = 0;
    if (whence == SEEK_CUR) {
        base = static_cast<std::int64_t>(window.position);
    } else if (whence == SEEK_END) {
        base = static_cast<std::int64_t>(EndOf(window));
    } else if (whence != SEEK_SET) {
        return -1;
    }
    std::int64_t target = base + static_cast<std::int64_t>(*offset);
    // Only a target before byte 0 is refused. One past the end is accepted, and the next read
    // there returns 0.
    if (target < 0) {
        return -1;
    }
    window.position = static_cast<std::uint64_t>(target);
    *offset = static_cast<Offset>(target);
    return 0;
}

int CloseWindow(void* cookie) {
    delete static_cast<Window*>(cookie);
    return 0;
}

}  // namespace

OpenFile FirstBytesOf(std::FILE* file, std::uint64_t most) {
    cookie_io_functions_t functions{};
    functions.read = ReadWindow;
    functions.seek = SeekWindow;
    functions.close = CloseWindow;
    // Held by a unique_ptr until the stream exists, so the throw below still frees it.
    auto window = std::make_unique<Window>(Window{fileno(file), most});
    std::FILE* stream = fopencookie(window.get(), "rb", functions);
    if (stream == nullptr) {
        throw std::bad_alloc();
    }
    // The stream owns the window now: closing it deletes the window.
    window.release();
    return OpenFile(stream);
}
