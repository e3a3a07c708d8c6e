/*
 * Finds a level's records by name and hands out storage for its rooms and texts. A lookup in the
 * World's tables gives null for an unknown name. Rooms and copied texts lie in blocks that never
 * move or shrink, so pointers and views to them hold until the World goes.
 */
#include "world/World.h"

#include <tinyxml2.h>

#include <cstring>
#include <memory>

namespace {

template <typename Value>
Value* FindByName(const std::map<std::string, Value*>& map, const std::string& name) {
    auto found = map.find(name);
    return found == map.end() ? nullptr : found->second;
}

}  // namespace

World::World(Key) {}

// Defined here because destroying the documents needs tinyxml2's full type, which the header only
// declares.
World::~World() = default;

Room* World::FindRoom(std::string_view name) const {
    auto found = rooms.find(name);
    return found == rooms.end() ? nullptr : found->second;
}
Object* World::FindPickable(std::string name) const {
    return FindByName(pickables, name);
}
Special* World::FindSpecial(std::string name) const {
    return FindByName(specials, name);
}
Friendly* World::FindFriendly(std::string name) const {
    return FindByName(friendlies, name);
}
const EnemyKind* World::FindEnemy(std::string name) const {
    return FindEnemyKind(name);
}

Room* World::NewRoom() {
    // The count starts at kRoomBlock, so the first call makes a block too.
    if (roomsInLastBlock == kRoomBlock) {
        roomBlocks.emplace_back(new Room[kRoomBlock]);
        roomsInLastBlock = 0;
    }
    return &roomBlocks.back()[roomsInLastBlock++];
}

std::string_view World::KeepText(std::string_view text) {
    if (textsInPlace) {
        return text;
    }
    if (text.empty()) {
        return {};
    }
    // Above 16384 bytes a text gets its own block, so a block in use is left with at most that
    // much unused.
    if (text.size() > kTextBlock / 4) {
        textBlocks.emplace_back(new char[text.size()]);
        std::memcpy(textBlocks.back().get(), text.data(), text.size());
        return {textBlocks.back().get(), text.size()};
    }
    // With 60000 bytes used, 5536 remain: a text of 6000 starts a new block.
    if (kTextBlock - textBlockUsed < text.size()) {
        // The block in use stays last, so that the long texts in between do not count.
        textBlocks.emplace_back(new char[kTextBlock]);
        textBlockUsed = 0;
        currentBlock = textBlocks.back().get();
    }
    char* copy = currentBlock + textBlockUsed;
    std::memcpy(copy, text.data(), text.size());
    textBlockUsed += text.size();
    return {copy, text.size()};
}
