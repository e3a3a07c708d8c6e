#pragma once

#include <cstdio>
#include <functional>
#include <string>

// Replaces the file at path with what write puts into an open stream, so that
// the file is either the complete new text or left exactly as it was: the text
// goes to a temporary file in the same folder, reaches the disk, and is then
// renamed over the target. When the last component of path is a symbolic link,
// the file it leads to is replaced and the link stays; a replaced file keeps
// its permission bits, and its owner and group where the process may set
// them. A target that is not a regular file, or that has no write permission
// bit at all, is refused; so is a file that is not empty when mayReplace,
// given it open for reading, says no. SIGINT, SIGTERM, SIGHUP and SIGQUIT wait
// while the temporary file exists, and take effect once it is gone. Returns
// false (leaving no temporary file) on any failure.
bool ReplaceFileAtomically(const std::string& path, const std::function<bool(std::FILE*)>& write,
                           const std::function<bool(std::FILE*)>& mayReplace = {});
