#include "files/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsRegularFile(int descriptor) {
    struct stat status {};
    return fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}

// Opens path without waiting and keeps it only when it is a regular file.
// O_NONBLOCK changes nothing for a regular file, so it can stay set.
int OpenRegularDescriptor(const std::string& path, int flags) {
    // A name with a NUL byte names no file; cut short at the NUL it would name another.
    if (path.find('\0') != std::string::npos) {
        return -1;
    }
    int descriptor = open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (descriptor >= 0 && !IsRegularFile(descriptor)) {
        close(descriptor);
        return -1;
    }
    return descriptor;
}

OpenFile StreamOf(int descriptor, const char* mode) {
    if (descriptor < 0) {
        return nullptr;
    }
    std::FILE* file = fdopen(descriptor, mode);
    if (file == nullptr) {
        close(descriptor);
    }
    return OpenFile(file);
}

}  // namespace

OpenFile OpenRegularFile(const std::string& path) {
    return StreamOf(OpenRegularDescriptor(path, O_RDONLY), "rb");
}

OpenFile CreateRegularFile(const std::string& path) {
    // Emptied only once it is known to be a regular file: O_TRUNC would act on
    // whatever was opened.
    int descriptor = OpenRegularDescriptor(path, O_WRONLY | O_CREAT);
    if (descriptor >= 0 && ftruncate(descriptor, 0) != 0) {
        close(descriptor);
        descriptor = -1;
    }
    return StreamOf(descriptor, "wb");
}
