#include "game/Completion.h"

#include <algorithm>
#include <array>
#include <set>
#include <string_view>
#include <system_error>

#include "world/Integer.h"
#include "world/Player.h"
#include "world/Room.h"
#include "world/Vocabulary.h"

namespace {

// The command words in the order Help lists them.
constexpr std::array<std::string_view, 14> kCommandWords = {
    "Examine", "Attack", "Talk", "Go",   "Take", "Drop", "List",
    "Use",     "Save",   "Load", "Help", "Quit", "Hack", "Activate",
};

template <typename Map>
void AddKeys(const Map& things, std::set<std::string>& names) {
    for (const auto& entry : things) {
        names.insert(entry.first);
    }
}

void AddFiles(const std::filesystem::path& folder, std::set<std::string>& names) {
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        std::error_code kindError;
        if (entries->is_regular_file(kindError)) {
            names.insert(entries->path().filename().string());
        }
    }
}

// Everything the command can take in the current state; nothing for Help,
// Quit and words that are not commands.
std::set<std::string> ArgumentsOf(const std::string& word, const Player& player,
                                  const std::filesystem::path& folder) {
    std::set<std::string> names;
    if (word == "List") {
        names.insert(quest::kInventoryWord);
    } else if (word == "Save" || word == "Load") {
        AddFiles(folder, names);
    } else if (word == "Drop" || word == "Use") {
        names.insert(player.inventory.begin(), player.inventory.end());
    }
    if (player.currentRoom == nullptr) {
        return names;
    }
    const Room& room = *player.currentRoom;
    if (word == "Go") {
        AddKeys(room.waypoints, names);
    } else if (word == "Take") {
        AddKeys(room.pickables, names);
    } else if (word == "Talk") {
        AddKeys(room.friendlies, names);
    } else if (word == "Attack" || word == "Hack") {
        AddKeys(room.enemies.ByKind(), names);
    } else if (word == "Activate") {
        AddKeys(room.specials, names);
    } else if (word == "Examine") {
        names.insert(quest::kRoomWord);
        AddKeys(room.pickables, names);
        AddKeys(room.enemies.ByKind(), names);
        AddKeys(room.friendlies, names);
        AddKeys(room.specials, names);
        names.insert(player.inventory.begin(), player.inventory.end());
    }
    return names;
}

}  // namespace

Completion CompleteLine(const std::string& typed, const Player& player,
                        const std::filesystem::path& folder) {
    // The line is cut as the parser cuts it: blanks before the command word
    // are skipped, the word ends at the next white space, and that one
    // character separates it from the argument.
    std::size_t wordStart = 0;
    while (wordStart < typed.size() && IsSpace(typed[wordStart])) {
        ++wordStart;
    }
    std::size_t wordEnd = wordStart;
    while (wordEnd < typed.size() && !IsSpace(typed[wordEnd])) {
        ++wordEnd;
    }
    Completion completion;
    std::set<std::string> names;
    if (wordEnd == typed.size()) {
        completion.start = wordStart;
        completion.commandWord = true;
        names.insert(kCommandWords.begin(), kCommandWords.end());
    } else {
        completion.start = wordEnd + 1;
        names = ArgumentsOf(typed.substr(wordStart, wordEnd - wordStart), player, folder);
    }
    std::string_view begun = std::string_view(typed).substr(completion.start);
    for (const std::string& name : names) {
        if (name.starts_with(begun)) {
            completion.candidates.push_back(name);
        }
    }
    return completion;
}

std::string CompletionText(const Completion& completion, const std::string& typed) {
    if (completion.candidates.empty()) {
        return "";
    }
    const std::string& first = completion.candidates.front();
    std::size_t shared = first.size();
    for (const std::string& candidate : completion.candidates) {
        auto firstEnd =
            std::mismatch(first.begin(), first.begin() + std::min(shared, candidate.size()),
                          candidate.begin())
                .first;
        shared = static_cast<std::size_t>(firstEnd - first.begin());
    }
    std::size_t begun = typed.size() - completion.start;
    std::string text = first.substr(begun, shared - begun);
    // Help and Quit also work alone, so no blank follows them.
    if (completion.commandWord && completion.candidates.size() == 1 && first != "Help" &&
        first != "Quit") {
        text += ' ';
    }
    return text;
}
