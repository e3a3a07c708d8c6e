#include "game/CommandHistory.h"

#include <algorithm>
#include <fstream>
#include <system_error>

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

}  // namespace

CommandHistory::CommandHistory(std::filesystem::path historyFile) : file(std::move(historyFile)) {
    if (file.empty()) {
        return;
    }
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        Keep(line);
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
    std::ofstream out(file, std::ios::trunc);
    for (const std::string& line : lines) {
        out << line << '\n';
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
