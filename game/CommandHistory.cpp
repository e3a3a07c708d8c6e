#include "game/CommandHistory.h"

#include <algorithm>
#include <cstdio>
#include <system_error>
#include <vector>

#include "persistence/RegularFile.h"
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

// The lines of a text file as std::getline splits them.
std::vector<std::string> LinesOf(std::FILE* in) {
    std::string text;
    char buffer[4096];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, in)) > 0;) {
        text.append(buffer, read);
    }
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    if (start < text.size()) {
        lines.push_back(text.substr(start));
    }
    return lines;
}

}  // namespace

CommandHistory::CommandHistory(std::filesystem::path historyFile) : file(std::move(historyFile)) {
    if (file.empty()) {
        return;
    }
    if (OpenFile in = OpenRegularFile(file.string())) {
        for (const std::string& line : LinesOf(in.get())) {
            Keep(line);
        }
    }
}

bool CommandHistory::Add(const std::string& line) {
    if (!Keep(line)) {
        return false;
    }
    Write();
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

void CommandHistory::Write() const {
    if (file.empty()) {
        return;
    }
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    OpenFile out = CreateRegularFile(file.string());
    if (out == nullptr) {
        return;
    }
    for (const std::string& line : lines) {
        std::fwrite(line.data(), 1, line.size(), out.get());
        std::fputc('\n', out.get());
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
