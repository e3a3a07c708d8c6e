#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "world/Enemy.h"
#include "world/Friendly.h"
#include "world/LevelCheck.h"
#include "world/NameTable.h"
#include "world/Object.h"
#include "world/Room.h"
#include "world/Singleton.h"
#include "world/Story.h"

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

// Everything the level file defines. Tables are keyed by name; a later entry
// of the same name replaces an earlier one in its table, but every record
// stays alive (and owned here) until the World goes. The four robot kinds are
// not kept here: they are fixed for the program (world/Enemy.h).
class World : public Singleton<World> {
public:
    explicit World(Key);
    ~World();

    std::map<std::string, Friendly*> friendlies;
    std::map<std::string, Object*> pickables;
    std::map<std::string, Special*> specials;
    // In the order of their names, as the level tool lists them.
    NameTable<Room*> rooms;
    // The level's story: its own <story>, or the default story.
    quest::Story story = quest::DefaultStory();

    // Checks the level (its root element, or nothing) and fills the World
    // with it in one walk: the game, the level tool and the tests all load
    // this way (world/LevelReader.cpp). The problems are CheckLevel's; when
    // there are any, the World holds a part of the level and is not to be
    // played. The World copies the texts it keeps: the document may go.
    std::vector<LevelProblem> LoadLevel(const tinyxml2::XMLElement* level);
    // The same with the level's document, which the World keeps for its own
    // life: the rooms' texts are read where they lie in it, never copied.
    std::vector<LevelProblem> LoadLevel(std::unique_ptr<tinyxml2::XMLDocument> document);

    Room* FindRoom(std::string_view name) const;
    Object* FindPickable(std::string name) const;
    Special* FindSpecial(std::string name) const;
    Friendly* FindFriendly(std::string name) const;
    // The robot kind of that name, the source of robot descriptions; nothing
    // for any other name.
    const EnemyKind* FindEnemy(std::string name) const;

    // Takes ownership of a record made by the loader and returns it.
    template <typename Record>
    Record* Keep(std::unique_ptr<Record> record) {
        records.emplace_back(record.get(), [](void* one) { delete static_cast<Record*>(one); });
        return record.release();
    }
    // A new room, owned here.
    Room* NewRoom();
    // A text that lives as long as the World: the text itself when it lies in
    // the document the World keeps, else a copy of it.
    std::string_view KeepText(std::string_view text);

private:
    // Records of every kind, each with its own deleter: a station of many
    // rooms holds hundreds of thousands, so no shared count is made for each.
    std::vector<std::unique_ptr<void, void (*)(void*)>> records;
    // The rooms themselves, in blocks of kRoomBlock: no allocation of its own for each.
    static constexpr std::size_t kRoomBlock = 256;
    std::vector<std::unique_ptr<Room[]>> roomBlocks;
    std::size_t roomsInLastBlock = kRoomBlock;
    // Every document handed over: a World loaded twice keeps the texts of both.
    std::vector<std::unique_ptr<tinyxml2::XMLDocument>> documents;
    // Whether the level being read is the last of them: its texts stay where they lie.
    bool textsInPlace = false;
    // Copies of texts, in blocks of kTextBlock bytes (a longer text has a
    // block of its own).
    static constexpr std::size_t kTextBlock = 1 << 16;
    std::vector<std::unique_ptr<char[]>> textBlocks;
    char* currentBlock = nullptr;
    std::size_t textBlockUsed = kTextBlock;
};
