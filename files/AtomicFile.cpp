#include "files/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <vector>

#include "files/RegularFile.h"

namespace {

// The folder part of a path as typed, with its final slash; empty for a bare name.
std::string FolderPrefix(const std::string& path) {
    std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string FolderOf(const std::string& path) {
    std::string prefix = FolderPrefix(path);
    if (prefix.empty()) {
        return ".";
    }
    return prefix.size() == 1 ? prefix : prefix.substr(0, prefix.size() - 1);
}

// How many symbolic links one path may pass through. Linux does not tell
// (sysconf answers -1) and stops at 40.
long SymbolicLinkLimit() {
    long limit = sysconf(_SC_SYMLOOP_MAX);
    return limit < 0 ? 40 : limit;
}

std::optional<std::string> LinkTarget(const std::string& link) {
    std::vector<char> buffer(PATH_MAX);
    ssize_t length = readlink(link.c_str(), buffer.data(), buffer.size());
    if (length <= 0 || static_cast<std::size_t>(length) == buffer.size()) {
        return std::nullopt;
    }
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

// The path that a write to path would reach: the symbolic links of its last
// component are followed, each relative one from the folder of its link.
// Nothing when they loop or pass the system's limit.
std::optional<std::string> FinalTarget(std::string path) {
    for (long followed = 0;; ++followed) {
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return path;
        }
        std::optional<std::string> target = LinkTarget(path);
        if (followed == SymbolicLinkLimit() || !target) {
            return std::nullopt;
        }
        path = target->front() == '/' ? *target : FolderPrefix(path) + *target;
    }
}

// The permissions a newly created file gets: 0666 less the umask.
mode_t NewFileMode() {
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// What the new text takes over from the file it replaces.
struct Replacement {
    mode_t mode = 0;
    bool exists = false;
    uid_t owner = 0;
    gid_t group = 0;
};

// The permissions and owners the new text gets: those of the file it
// replaces, which must be a regular file that someone may write, or those of
// a new file.
std::optional<Replacement> ReplacementOf(const std::string& target) {
    struct stat status {};
    if (lstat(target.c_str(), &status) != 0) {
        return errno == ENOENT ? std::optional<Replacement>(Replacement{NewFileMode()})
                               : std::nullopt;
    }
    if (!S_ISREG(status.st_mode) || (status.st_mode & 0222) == 0) {
        return std::nullopt;
    }
    return Replacement{status.st_mode & 0777, true, status.st_uid, status.st_gid};
}

// Whether the file at target may be replaced: when it holds anything,
// mayReplace is asked, given it open for reading.
bool MayReplace(const std::string& target, const Replacement& replacement,
                const std::function<bool(std::FILE*)>& mayReplace) {
    if (!replacement.exists || !mayReplace) {
        return true;
    }
    OpenFile file = OpenRegularFile(target);
    struct stat status {};
    if (file == nullptr || fstat(fileno(file.get()), &status) != 0) {
        return false;
    }
    return status.st_size == 0 || mayReplace(file.get());
}

// Gives the new file the owner and group of the one it replaces; where the
// process may not give the owner, at least the group, when it may.
void KeepOwners(int descriptor, const Replacement& replacement) {
    if (!replacement.exists || fchown(descriptor, replacement.owner, replacement.group) == 0) {
        return;
    }
    (void)fchown(descriptor, static_cast<uid_t>(-1), replacement.group);
}

// Holds back the signals that end the game while a temporary file exists,
// so that it is always removed or renamed first. Once released, a signal
// that came meanwhile takes effect as it would have.
class EndingSignalsHeld {
public:
    EndingSignalsHeld() {
        sigset_t ending;
        sigemptyset(&ending);
        for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
            sigaddset(&ending, signal);
        }
        sigprocmask(SIG_BLOCK, &ending, &before);
    }
    ~EndingSignalsHeld() { sigprocmask(SIG_SETMASK, &before, nullptr); }
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

private:
    sigset_t before;
};

void SyncFolder(const std::string& folder) {
    int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor >= 0) {
        fsync(descriptor);
        close(descriptor);
    }
}

bool WriteAndRename(const std::string& target, const Replacement& replacement,
                    const std::function<bool(std::FILE*)>& write) {
    EndingSignalsHeld held;
    std::string folder = FolderOf(target);
    std::string pattern = folder + "/.quillandrine-save-XXXXXX";
    std::vector<char> temporaryName(pattern.begin(), pattern.end());
    temporaryName.push_back('\0');
    int descriptor = mkstemp(temporaryName.data());
    if (descriptor < 0) {
        return false;
    }
    std::FILE* file = fdopen(descriptor, "w");
    if (file == nullptr) {
        close(descriptor);
        unlink(temporaryName.data());
        return false;
    }
    KeepOwners(descriptor, replacement);
    bool written = write(file) && std::fflush(file) == 0 && fsync(descriptor) == 0 &&
                   fchmod(descriptor, replacement.mode) == 0;
    written = std::fclose(file) == 0 && written;
    if (!written || rename(temporaryName.data(), target.c_str()) != 0) {
        unlink(temporaryName.data());
        return false;
    }
    SyncFolder(folder);
    return true;
}

bool NamesAFile(const std::string& path) {
    // A name with a NUL byte names no file; cut short at the NUL it would name another.
    return !path.empty() && path.back() != '/' && path.find('\0') == std::string::npos;
}

}  // namespace

bool ReplaceFileAtomically(const std::string& path, const std::function<bool(std::FILE*)>& write,
                           const std::function<bool(std::FILE*)>& mayReplace) {
    if (!NamesAFile(path)) {
        return false;
    }
    std::optional<std::string> target = FinalTarget(path);
    if (!target || !NamesAFile(*target)) {
        return false;
    }
    std::optional<Replacement> replacement = ReplacementOf(*target);
    return replacement && MayReplace(*target, *replacement, mayReplace) &&
           WriteAndRename(*target, *replacement, write);
}
