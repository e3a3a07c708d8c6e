/*
 * Replaces a file whole or leaves the old one in place: the caller's function fills a temporary
 * file in the target's folder, which is renamed over the target only once written, synced and
 * closed.
 */
#include "persistence/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace {

std::string FolderOf(const std::string& path) {
    std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    // "/a.xml" gives "/", where the substring would be empty.
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The permissions a newly created file gets: 0666 less the umask.
mode_t NewFileMode() {
    // umask can only be read by setting it, so the second call puts it back; 022 gives 0644.
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool SyncFolder(const std::string& folder) {
    int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor < 0) {
        return false;
    }
    fsync(descriptor);
    close(descriptor);
    return true;
}

}  // namespace

bool ReplaceFileAtomically(const std::string& path, const std::function<bool(std::FILE*)>& write) {
    if (path.empty() || path.back() == '/') {
        return false;
    }
    std::string folder = FolderOf(path);
    // Same folder, since rename cannot cross file systems.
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
    // fflush must precede fsync, which sees only what has left the stdio buffer; mkstemp made the
    // file 0600, hence fchmod.
    bool written = write(file) && std::fflush(file) == 0 && fsync(descriptor) == 0 &&
                   fchmod(descriptor, NewFileMode()) == 0;
    // fclose comes first so that it runs even after a failed write.
    written = std::fclose(file) == 0 && written;
    if (!written || rename(temporaryName.data(), path.c_str()) != 0) {
        unlink(temporaryName.data());
        return false;
    }
    SyncFolder(folder);
    return true;
}
