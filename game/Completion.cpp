#include "game/Completion.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <system_error>

#include "game/CommandLine.h"
#include "game/Parser.h"
#include "world/Player.h"
#include "world/Room.h"
#include "world/Vocabulary.h"

namespace {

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

const Parser::Command* FindCommand(const std::string& word) {
    return Parser::GetInstance().FindCommand(word);
}

// Everything the command can take in the current state; nothing for Help,
// Quit and words that are not commands.
std::set<std::string> ArgumentsOf(const std::string& word, const Player& player,
                                  const std::filesystem::path& folder) {
    std::set<std::string> names;
    const Parser::Command* command = FindCommand(word);
    Parser::CommandHandler handler = command == nullptr ? nullptr : command->handler;
    if (handler == &Parser::List) {
        names.insert(quest::kInventoryWord);
    } else if (handler == &Parser::Save || handler == &Parser::Load) {
        AddFiles(folder, names);
    } else if (handler == &Parser::Drop || handler == &Parser::Use) {
        names.insert(player.inventory.begin(), player.inventory.end());
    }
    if (player.currentRoom == nullptr) {
        return names;
    }
    const Room& room = *player.currentRoom;
    if (handler == &Parser::Go) {
        AddKeys(room.waypoints, names);
    } else if (handler == &Parser::Take) {
        AddKeys(room.pickables, names);
    } else if (handler == &Parser::Talk) {
        AddKeys(room.friendlies, names);
    } else if (handler == &Parser::Attack || handler == &Parser::Hack) {
        AddKeys(room.enemies, names);
    } else if (handler == &Parser::Activate) {
        AddKeys(room.specials, names);
    } else if (handler == &Parser::Examine) {
        names.insert(quest::kRoomWord);
        AddKeys(room.pickables, names);
        AddKeys(room.enemies, names);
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
    CommandLine split = SplitCommandLine(typed);
    Completion completion;
    std::set<std::string> names;
    if (!split.verbEnded) {
        completion.start = typed.size() - split.verb.size();
        completion.commandWord = true;
        for (const Parser::Command& command : Parser::GetInstance().Commands()) {
            names.insert(command.word);
        }
    } else {
        completion.start = typed.size() - split.argument.size();
        names = ArgumentsOf(split.verb, player, folder);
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
    // A word that also works alone, such as Help, is not followed by a blank.
    if (completion.commandWord && completion.candidates.size() == 1 &&
        !FindCommand(first)->worksAlone) {
        text += ' ';
    }
    return text;
}
