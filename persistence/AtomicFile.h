#pragma once

#include <cstdio>
#include <functional>
#include <string>

// Replaces the file at path with what write puts into an open stream, so that
// the file is either the complete new text or left exactly as it was: the text
// goes to a temporary file in the same folder, reaches the disk, and is then
// renamed over the target. When the last component of path is a symbolic link,
// the file it leads to is replaced and the link stays; a replaced file keeps
// its permission bits. A target that is not a regular file, or that has no
// write permission bit at all, is refused. Returns false (leaving no temporary
// file) on any failure.
bool ReplaceFileAtomically(const std::string& path, const std::function<bool(std::FILE*)>& write);
