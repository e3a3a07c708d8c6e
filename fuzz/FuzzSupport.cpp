/*
 * Gives the fuzz targets their common ground: input split into lines, the level's path, a scratch
 * working directory and checks on the player. EnterScratchFolder has to run before
 * ClearScratchFolder, which aborts without a folder. The checks end in Require, which turns a
 * broken promise into an abort, so a failure stops the process instead of being returned to the
 * caller.
 */
#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "fuzz/SaveRoundTrip.h"
#include "world/Player.h"

#ifndef QUILL_SOURCE_DIR
#error "QUILL_SOURCE_DIR must name the repository folder"
#endif

void ThrowOutputAway(ScriptedConsole& console) {
    console.MarkNothing();
    console.DiscardOutput();
}

std::vector<std::string> SplitLines(std::string_view bytes, std::size_t mostLines) {
    std::vector<std::string> lines;
    while (!bytes.empty() && lines.size() < mostLines) {
        // "a\n\nb" gives "a", an empty line and "b". A final line feed adds no further line,
        // because nothing is left after it.
        std::size_t end = bytes.find('\n');
        lines.emplace_back(bytes.substr(0, end));
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    }
    return lines;
}

std::string ShippedLevelPath() {
    // Resolved once, before EnterScratchFolder leaves the starting folder.
    static const std::string path = [] {
        if (const char* level = std::getenv("QUILL_FUZZ_LEVEL")) {
            return std::filesystem::absolute(level).string();
        }
        return std::string(QUILL_SOURCE_DIR) + "/Resources/gameLevel.xml";
    }();
    return path;
}

namespace {

// Empty until EnterScratchFolder has run, which is how the functions below tell whether a folder
// exists.
std::filesystem::path scratchFolder;

}  // namespace

void EnterScratchFolder() {
    if (!scratchFolder.empty()) {
        return;
    }
    // The result is dropped on purpose: the call fixes the static path while a relative name still
    // resolves from the starting folder.
    ShippedLevelPath();
    std::string pattern = (std::filesystem::temp_directory_path() / "quill-fuzz-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
    Require(mkdtemp(pattern.data()) != nullptr, "cannot make a scratch folder");
    scratchFolder = pattern;
    std::filesystem::current_path(scratchFolder);
    // The folder goes when the run ends; a crashing run leaves it behind in /tmp.
    std::atexit([] {
        // With an error code a failed removal is reported without a throw; an exception leaving an
        // exit handler would terminate the process.
        std::error_code ignored;
        std::filesystem::remove_all(scratchFolder, ignored);
    });
}

void ClearScratchFolder() {
    Require(!scratchFolder.empty(), "no scratch folder");
    for (const auto& entry : std::filesystem::directory_iterator(scratchFolder)) {
        std::filesystem::remove_all(entry.path());
    }
}

void WriteFile(const std::string& path, std::string_view bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Require(static_cast<bool>(file), "cannot write a file in the scratch folder");
}

void Require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "broken promise: %s\n", what);
        std::abort();
    }
}

void RequirePlayablePlayer() {
    const Player& player = Player::GetInstance();
    Require(player.currentRoom != nullptr, "the player has no current room");
    Require(player.startRoom != nullptr, "the player has no start room");
    Require(player.weapon != nullptr, "the player has no weapon");
}

void RequireSaveRoundTrip() {
    if (Player::GetInstance().inCombat) {
        return;
    }
    std::optional<std::string> broken = BrokenSaveRoundTrip();
    // The message argument is evaluated even when nothing is broken, so the optional is tested
    // before it is read.
    Require(!broken, broken ? broken->c_str() : "");
}
