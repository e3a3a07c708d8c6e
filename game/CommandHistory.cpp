#include "game/CommandHistory.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "world/Integer.h"

namespace {

bool IsBlank(const std::string& line) {
    return std::all_of(line.begin(), line.end(), IsSpace);
}

// A folder named by an environment variable, or empty when it is unset,
// empty or relative (which the user's state folder must never be).
std::filesystem::path AbsoluteFolder(const char* value) {
    if (value == nullptr) {
        return {};
    }
    std::filesystem::path folder(value);
    return folder.is_absolute() ? folder : std::filesystem::path();
}

// An open file descriptor, closed (which also drops its lock) when it goes.
class Descriptor {
public:
    explicit Descriptor(int descriptorGiven) : descriptor(descriptorGiven) {}
    ~Descriptor() {
        if (descriptor >= 0) {
            close(descriptor);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return descriptor; }
    explicit operator bool() const { return descriptor >= 0; }

private:
    int descriptor;
};

// The history file opened without waiting (a FIFO in its place would wait
// for ever), kept only when it is a regular file. A symbolic link in its
// place is not followed: cutting the history would cut the file it names.
// The history then stays in memory, as for any file that cannot be opened.
Descriptor OpenHistory(const std::filesystem::path& file, int flags) {
    int descriptor = open(file.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW, 0600);
    struct stat status {};
    if (descriptor >= 0 && (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))) {
        close(descriptor);
        descriptor = -1;
    }
    return Descriptor(descriptor);
}

// Another game holds the lock only for the moment of a write; one that holds
// it longer is not waited for beyond a second, and the line is not written.
bool Lock(const Descriptor& file, int kind) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (flock(file.get(), kind | LOCK_NB) == 0) {
            return true;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// The folders on the way to the file, those that are missing made 0700.
void MakeFolders(const std::filesystem::path& folder) {
    std::filesystem::path made;
    for (const std::filesystem::path& part : folder) {
        made /= part;
        if (mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) {
            return;
        }
    }
}

bool WriteAll(const Descriptor& file, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t written = write(file.get(), text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

struct FileTail {
    std::vector<std::string> lines;  // as std::getline splits them
    bool wholeFile = true;
};

// The lines of the file's last kReadBytes; a line cut by that start is left out.
FileTail ReadTail(const Descriptor& file) {
    FileTail tail;
    struct stat status {};
    if (fstat(file.get(), &status) != 0) {
        return tail;
    }
    auto size = static_cast<std::size_t>(std::max<off_t>(status.st_size, 0));
    std::size_t start = size > CommandHistory::kReadBytes ? size - CommandHistory::kReadBytes : 0;
    tail.wholeFile = start == 0;
    std::string text(size - start, '\0');
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t got = pread(file.get(), text.data() + done, text.size() - done,
                            static_cast<off_t>(start + done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    text.resize(done);
    std::size_t from = 0;
    if (!tail.wholeFile) {
        std::size_t firstEnd = text.find('\n');
        from = firstEnd == std::string::npos ? text.size() : firstEnd + 1;
    }
    for (std::size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1) {
        tail.lines.push_back(text.substr(from, end - from));
    }
    if (from < text.size()) {
        tail.lines.push_back(text.substr(from));
    }
    return tail;
}

// Cuts the locked file to its newest kMaxLines commands; answers how many it kept.
std::size_t Compact(const Descriptor& file) {
    std::vector<std::string> kept;
    for (std::string& line : ReadTail(file).lines) {
        if (!IsBlank(line)) {
            kept.push_back(std::move(line));
        }
    }
    if (kept.size() > CommandHistory::kMaxLines) {
        kept.erase(kept.begin(), kept.end() - CommandHistory::kMaxLines);
    }
    std::string text;
    for (const std::string& line : kept) {
        text += line;
        text += '\n';
    }
    // The file is open for appending: after the cut, the write lands at its start.
    if (ftruncate(file.get(), 0) == 0) {
        WriteAll(file, text);
    }
    return kept.size();
}

}  // namespace

CommandHistory::CommandHistory(std::filesystem::path historyFile) : file(std::move(historyFile)) {
    if (file.empty()) {
        return;
    }
    Descriptor in = OpenHistory(file, O_RDONLY);
    if (!in) {
        return;
    }
    // A game appending at this moment is let finish its line; without the
    // lock the file is read all the same.
    Lock(in, LOCK_SH);
    FileTail tail = ReadTail(in);
    for (const std::string& line : tail.lines) {
        Keep(line);
    }
    // A file longer than what was read is cut at the first command added.
    linesInFile = tail.wholeFile ? tail.lines.size() : SIZE_MAX / 2;
}

bool CommandHistory::Add(const std::string& line) {
    if (!Keep(line)) {
        return false;
    }
    Append(line);
    return true;
}

bool CommandHistory::Keep(const std::string& line) {
    if (IsBlank(line) || (!lines.empty() && lines.back() == line)) {
        return false;
    }
    lines.push_back(line);
    if (lines.size() > kMaxLines) {
        lines.pop_front();
    }
    return true;
}

void CommandHistory::Append(const std::string& line) {
    if (file.empty()) {
        return;
    }
    MakeFolders(file.parent_path());
    Descriptor out = OpenHistory(file, O_RDWR | O_CREAT | O_APPEND);
    if (!out || !Lock(out, LOCK_EX) || !WriteAll(out, line + '\n')) {
        return;
    }
    ++linesInFile;
    struct stat status {};
    bool tooLarge =
        fstat(out.get(), &status) == 0 && static_cast<std::size_t>(status.st_size) > kReadBytes;
    if (linesInFile > 2 * kMaxLines || tooLarge) {
        linesInFile = Compact(out);
    }
}

std::filesystem::path HistoryFilePath(const char* xdgStateHome, const char* home) {
    std::filesystem::path state = AbsoluteFolder(xdgStateHome);
    if (state.empty()) {
        std::filesystem::path homeFolder = AbsoluteFolder(home);
        if (homeFolder.empty()) {
            return {};
        }
        state = homeFolder / ".local" / "state";
    }
    return state / "quillandrine" / "history";
}
