#pragma once

#include <cstdio>
#include <memory>
#include <string>

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using OpenFile = std::unique_ptr<std::FILE, FileCloser>;

// Opens a regular file for reading; nothing for anything else. A FIFO
// without a writer or a device would never end (or never open), so the
// file is opened without waiting and its type is checked on what was opened.
OpenFile OpenRegularFile(const std::string& path);

// Opens a regular file for writing, created when missing and emptied when
// not; nothing for anything else, which is left untouched. A FIFO without a
// reader is refused instead of waited for.
OpenFile CreateRegularFile(const std::string& path);
