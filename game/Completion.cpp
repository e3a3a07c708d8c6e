#include "game/Completion.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <set>
#include <string_view>

#include "game/Parser.h"
#include "game/TypedLine.h"
#include "world/Player.h"
#include "world/Room.h"
#include "world/Vocabulary.h"

namespace {

template <typename Map>
void AddKeys(const Map& things, std::set<std::string>& names) {
    for (const auto& entry : things) {
        names.emplace(entry.first);
    }
}

enum class EntryKind { Folder, File, Other };

// The kind of a folder entry, from the listing itself where the file system
// gives it, else from the entry's status; the file is never opened.
EntryKind KindOf(const std::filesystem::path& folder, const dirent& entry) {
    if (entry.d_type == DT_DIR) {
        return EntryKind::Folder;
    }
    if (entry.d_type == DT_REG) {
        return EntryKind::File;
    }
    // A link counts as what it leads to, as Save and Load follow it.
    struct stat status {};
    if ((entry.d_type != DT_UNKNOWN && entry.d_type != DT_LNK) ||
        stat((folder / entry.d_name).c_str(), &status) != 0) {
        return EntryKind::Other;
    }
    if (S_ISDIR(status.st_mode)) {
        return EntryKind::Folder;
    }
    return S_ISREG(status.st_mode) ? EntryKind::File : EntryKind::Other;
}

// What a file name begun after Save or Load can go on to: the .xml files and
// the folders (written with their slash, to descend into) of the folder the
// name has reached. Hidden ones only once a dot is typed, as in a shell.
void AddSaveFiles(const std::filesystem::path& folder, std::string_view begun,
                  std::set<std::string>& names) {
    std::size_t slash = begun.rfind('/');
    std::string reached(slash == std::string_view::npos ? "" : begun.substr(0, slash + 1));
    bool showHidden = begun.substr(reached.size()).starts_with('.');
    std::filesystem::path listed = reached.empty() ? folder : folder / reached;
    DIR* listing = opendir(listed.c_str());
    if (listing == nullptr) {
        return;
    }
    while (const dirent* entry = readdir(listing)) {
        std::string_view name = entry->d_name;
        if (name == "." || name == ".." || (name.starts_with('.') && !showHidden)) {
            continue;
        }
        EntryKind kind = KindOf(listed, *entry);
        if (kind == EntryKind::Folder) {
            names.insert(reached + std::string(name) + '/');
        } else if (kind == EntryKind::File && name.size() > 4 && name.ends_with(".xml")) {
            names.insert(reached + std::string(name));
        }
    }
    closedir(listing);
}

const Parser::Command* FindCommand(const std::string& word) {
    return Parser::GetInstance().FindCommand(word);
}

// Everything the command can take in the current state, as its row in the
// command table says; nothing for words that are not commands.
std::set<std::string> ArgumentsOf(const std::string& word, std::string_view begun,
                                  const Player& player, const std::filesystem::path& folder) {
    using C = Parser::Completes;
    std::set<std::string> names;
    const Parser::Command* command = FindCommand(word);
    C completes = command == nullptr ? C::kNothing : command->completes;
    if (command != nullptr && command->refusedInFight && player.inCombat) {
        return names;
    }
    if (completes == C::kHelpWord && player.inCombat) {
        names.insert(Parser::kHelpMeWord);
    } else if (completes == C::kInventoryWord) {
        names.insert(quest::kInventoryWord);
    } else if (completes == C::kSaveFiles) {
        AddSaveFiles(folder, begun, names);
    } else if (completes == C::kCarried) {
        names.insert(player.inventory.begin(), player.inventory.end());
    }
    if (player.currentRoom == nullptr) {
        return names;
    }
    const Room& room = *player.currentRoom;
    if (completes == C::kWaysOut) {
        AddKeys(room.waypoints, names);
    } else if (completes == C::kItemsHere) {
        AddKeys(room.pickables, names);
    } else if (completes == C::kCharacters) {
        AddKeys(room.friendlies, names);
    } else if (completes == C::kRobots) {
        AddKeys(room.enemies.ByKind(), names);
    } else if (completes == C::kConsoles) {
        AddKeys(room.specials, names);
    } else if (completes == C::kAnything) {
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
    // The line is cut as the parser cuts it; both the word and the argument
    // being typed run to the end of the line.
    TypedLine split = SplitTypedLine(typed);
    Completion completion;
    completion.inFight = player.inCombat;
    std::set<std::string> names;
    if (!split.verbEnded) {
        completion.start = typed.size() - split.verb.size();
        completion.commandWord = true;
        for (const Parser::Command& command : Parser::GetInstance().Commands()) {
            if (!(command.refusedInFight && completion.inFight)) {
                names.insert(command.word);
            }
        }
    } else {
        completion.start = typed.size() - split.argument.size();
    }
    std::string_view begun = std::string_view(typed).substr(completion.start);
    if (!completion.commandWord) {
        names = ArgumentsOf(split.verb, begun, player, folder);
    }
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
    // A word that also works alone, such as Help, is not followed by a blank,
    // but at the combat prompt, where nothing works alone.
    if (completion.commandWord && completion.candidates.size() == 1 &&
        (completion.inFight || !FindCommand(first)->worksAlone)) {
        text += ' ';
    }
    return text;
}
