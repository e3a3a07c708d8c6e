/*
 * Checks that saving and loading preserve the player by comparing snapshots of him and the bytes
 * of the files. The expected state is computed once, before the first save; three saves follow,
 * with a Load after each of the first two. Each Load is compared with that same expectation, and
 * the last two files with each other. The check works on the live player and returns at the first
 * failure, leaving the game as that step left it.
 */
#include "fuzz/SaveRoundTrip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <list>
#include <sstream>

#include "game/FileSystem.h"
#include "world/Object.h"
#include "world/Player.h"
#include "world/Vocabulary.h"

namespace {

// What a save file holds of the player.
struct SavedPart {
    float health;
    const Room* currentRoom;
    const Room* startRoom;
    const Object* weapon;
    // Kept beside the pointer because one weapon object can carry another damage after a Load.
    std::int32_t damage;
    std::list<std::string> inventory;

    // Rooms and weapon compare by address, so a Load has to give back the same objects, not equal
    // copies.
    bool operator==(const SavedPart&) const = default;
};

SavedPart PartNow(const Player& player) {
    return {player.health, player.currentRoom,      player.startRoom,
            player.weapon, DamageOf(player.weapon), player.inventory};
}

// The health as the text "%.8g" writes and read back as a number cut to its whole part.
float HealthAsSaved(float health) {
    char text[64];
    std::snprintf(text, sizeof text, "%.8g", static_cast<double>(health));
    // The cut goes toward zero: 87.6 is written as 87.599998 and comes back as 87.
    return static_cast<float>(std::trunc(std::strtod(text, nullptr)));
}

SavedPart AsLoadGivesBack(const Player& player) {
    SavedPart part = PartNow(player);
    part.health = HealthAsSaved(player.health);
    // The rifle comes first and once, whether the player holds none or several: {A, rifle, B,
    // rifle} becomes {rifle, A, B}.
    part.inventory = {quest::kPulseRifle};
    std::ranges::copy_if(player.inventory, std::back_inserter(part.inventory),
                         [](const std::string& item) { return item != quest::kPulseRifle; });
    return part;
}

// The parts that differ, for the report.
std::string Differences(const SavedPart& got, const SavedPart& wanted) {
    std::ostringstream text;
    // Nine significant digits are enough to tell any two distinct float values apart in the
    // report.
    text.precision(9);
    if (got.health != wanted.health) {
        text << " health " << got.health << " instead of " << wanted.health << ";";
    }
    if (got.currentRoom != wanted.currentRoom || got.startRoom != wanted.startRoom) {
        text << " another room;";
    }
    if (got.weapon != wanted.weapon || got.damage != wanted.damage) {
        text << " another weapon or damage;";
    }
    if (got.inventory != wanted.inventory) {
        text << " another inventory;";
    }
    return text.str();
}

std::optional<std::string> SaveTo(const std::string& fileName) {
    std::error_code ignored;
    // Removed first, so that a save that writes nothing shows as a missing file and not as the
    // bytes of an earlier one.
    std::filesystem::remove(fileName, ignored);
    FileSystem::GetInstance().SaveGame(fileName);
    std::ifstream file(fileName, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

}  // namespace

std::optional<std::string> BrokenSaveRoundTrip() {
    Player& player = Player::GetInstance();
    const SavedPart expected = AsLoadGivesBack(player);
    std::optional<std::string> files[3];
    for (int round = 0; round < 3; ++round) {
        std::string fileName = "round-trip-" + std::to_string(round) + ".xml";
        files[round] = SaveTo(fileName);
        if (!files[round]) {
            return "Save wrote no file";
        }
        // The third save only supplies bytes to compare, so no Load follows it.
        if (round == 2) {
            break;
        }
        FileSystem::GetInstance().LoadGame(fileName);
        if (SavedPart loaded = PartNow(player); !(loaded == expected)) {
            return "Save then Load does not give the player back:" + Differences(loaded, expected);
        }
    }
    // The first file is left out: it is written before any Load has cut the health or rearranged
    // the inventory, so it may rightly differ.
    if (files[1] != files[2]) {
        return "Save, Load and Save again writes other bytes";
    }
    return std::nullopt;
}
