// The save file: the player's own state as XML.
#include <tinyxml2.h>

#include <cstring>
#include <new>
#include <optional>
#include <variant>

#include "files/AtomicFile.h"
#include "files/RegularFile.h"
#include "game/Console.h"
#include "game/FileSystem.h"
#include "game/Journal.h"
#include "persistence/CarriedSurplus.h"
#include "persistence/FirstElement.h"
#include "persistence/SaveFormat.h"
#include "persistence/SavePrinter.h"
#include "world/FileLimit.h"
#include "world/Integer.h"
#include "world/Object.h"
#include "world/Player.h"
#include "world/Room.h"
#include "world/Vocabulary.h"
#include "world/World.h"
#include "world/XmlFile.h"

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;
using namespace savefile;

namespace {

std::string NameOf(const Room* room) {
    return room == nullptr ? std::string() : std::string(room->name);
}

void AppendText(XMLDocument& document, XMLElement* parent, const char* name,
                const std::string& text) {
    XMLElement* element = document.NewElement(name);
    element->SetText(text.c_str());
    parent->InsertEndChild(element);
}

void BuildSave(XMLDocument& document, const Player& player) {
    XMLElement* root = document.NewElement(kPlayer);
    document.InsertEndChild(root);
    XMLElement* health = document.NewElement(kHealth);
    health->SetText(player.health);
    root->InsertEndChild(health);
    AppendText(document, root, kCurrentRoom, NameOf(player.currentRoom));
    XMLElement* weapon = document.NewElement(kWeapon);
    weapon->SetText(player.WeaponName().c_str());
    weapon->SetAttribute(kDamage, DamageOf(player.weapon));
    root->InsertEndChild(weapon);
    AppendText(document, root, kStartRoom, NameOf(player.startRoom));
    XMLElement* inventory = document.NewElement(kInventory);
    root->InsertEndChild(inventory);
    for (const std::string& item : player.inventory) {
        AppendText(document, inventory, kPickable, item);
    }
}

// The text an element's value is read from: its first child but comments.
const tinyxml2::XMLText* TextNodeOf(const XMLElement* element) {
    const tinyxml2::XMLNode* child = element->FirstChild();
    while (child != nullptr && child->ToComment() != nullptr) {
        child = child->NextSibling();
    }
    return child == nullptr ? nullptr : child->ToText();
}

// An element's text, or nothing when it has none. An empty text is none
// either (an empty CDATA section, or "&#0;" that the reader makes into a
// NUL): it would give a name that nothing can have.
const char* TextOf(const XMLElement* element) {
    const tinyxml2::XMLText* text = TextNodeOf(element);
    if (text == nullptr || *text->Value() == '\0') {
        return nullptr;
    }
    return text->Value();
}

// Whether a text, as written in the file, holds a character reference that
// the reader makes into a NUL, and so cuts the name short there ("Med&#0;Kit"
// reads as "Med").
bool HoldsNul(const tinyxml2::XMLText* text) {
    if (text == nullptr || text->CData()) {
        return false;
    }
    for (const char* at = std::strstr(text->Value(), "&#"); at != nullptr;
         at = std::strstr(at + 1, "&#")) {
        char character[10] = {};
        int length = 0;
        if (tinyxml2::XMLUtil::GetCharacterRef(at, character, &length) != nullptr &&
            std::memchr(character, '\0', static_cast<std::size_t>(length)) != nullptr) {
            return true;
        }
    }
    return false;
}

// Whether a name of the save, in a document read with its references left
// as written, holds a NUL.
bool SavedNameHoldsNul(const XMLDocument& unprocessed) {
    const XMLElement* root = unprocessed.FirstChildElement(kPlayer);
    if (root == nullptr) {
        return false;
    }
    for (const char* name : kNamedElements) {
        const XMLElement* element = root->FirstChildElement(name);
        if (element != nullptr && HoldsNul(TextNodeOf(element))) {
            return true;
        }
    }
    if (const XMLElement* inventory = root->FirstChildElement(kInventory)) {
        for (const XMLElement* item = inventory->FirstChildElement(kPickable); item != nullptr;
             item = item->NextSiblingElement(kPickable)) {
            if (HoldsNul(TextNodeOf(item))) {
                return true;
            }
        }
    }
    return false;
}

// What a valid save file holds; a missing element leaves its field empty.
struct SavedState {
    std::optional<float> health;
    Room* currentRoom = nullptr;
    Room* startRoom = nullptr;
    Weapon* weapon = nullptr;
    std::int32_t weaponDamage = 0;
    std::vector<std::string> inventory;
};

// Each part of the save is read into the state; false when the part is
// there but wrong.
bool ReadHealth(const XMLElement* root, SavedState& state) {
    if (const XMLElement* health = root->FirstChildElement(kHealth)) {
        std::optional<std::int32_t> value = ParseTruncatedDecimal(TextOf(health));
        if (!value) {
            return false;
        }
        state.health = static_cast<float>(*value);
    }
    return true;
}

bool ReadRooms(const XMLElement* root, SavedState& state) {
    for (auto [name, room] :
         {std::pair{kCurrentRoom, &state.currentRoom}, std::pair{kStartRoom, &state.startRoom}}) {
        if (const XMLElement* element = root->FirstChildElement(name)) {
            const char* text = TextOf(element);
            *room = text == nullptr ? nullptr : World::GetInstance().FindRoom(text);
            if (*room == nullptr) {
                return false;
            }
        }
    }
    return true;
}

bool ReadWeapon(const XMLElement* root, SavedState& state) {
    if (const XMLElement* weapon = root->FirstChildElement(kWeapon)) {
        const char* text = TextOf(weapon);
        state.weapon = text == nullptr
                           ? nullptr
                           : dynamic_cast<Weapon*>(World::GetInstance().FindPickable(text));
        std::optional<std::int32_t> damage = ParseInteger(weapon->Attribute(kDamage));
        if (state.weapon == nullptr || !damage) {
            return false;
        }
        state.weaponDamage = *damage;
    }
    return true;
}

bool ReadInventory(const XMLElement* root, SavedState& state) {
    if (const XMLElement* inventory = root->FirstChildElement(kInventory)) {
        for (const XMLElement* item = inventory->FirstChildElement(kPickable); item != nullptr;
             item = item->NextSiblingElement(kPickable)) {
            const char* text = TextOf(item);
            if (text == nullptr) {
                return false;
            }
            state.inventory.emplace_back(text);
        }
    }
    return true;
}

// Reads the save; nothing when it is not a save of this station.
std::optional<SavedState> ReadSave(const XMLDocument& document) {
    const XMLElement* root = document.FirstChildElement(kPlayer);
    SavedState state;
    if (root == nullptr || !ReadHealth(root, state) || !ReadRooms(root, state) ||
        !ReadWeapon(root, state) || !ReadInventory(root, state)) {
        return std::nullopt;
    }
    return state;
}

// The player as the save leaves them. The weapon's damage is the world's, set
// when the Load is put in place.
void ApplySave(Player& player, const SavedState& state) {
    player.Reset();
    if (state.health) {
        player.health = *state.health;
    }
    if (state.currentRoom != nullptr) {
        player.currentRoom = state.currentRoom;
    }
    if (state.startRoom != nullptr) {
        player.startRoom = state.startRoom;
    }
    if (state.weapon != nullptr) {
        player.weapon = state.weapon;
    }
    for (const std::string& item : state.inventory) {
        if (item != quest::kPulseRifle) {
            player.AddItem(item);
        }
    }
}

// What reading a save file gave: a name that names no save file this game
// reads, a file that is no save of this station (no state), or its state.
struct SaveReading {
    bool wrongName = false;
    std::optional<SavedState> state;
};

SaveReading ReadSaveFile(const std::string& fileName) {
    const SaveReading wrongName{true, std::nullopt};
    OpenFile file = Journal::GetInstance().OpenSave(fileName);
    if (file == nullptr) {
        return wrongName;
    }
    std::optional<XmlScan> scan = ScanWithinLimit(file.get());
    if (scan) {
        TheConsole().LoadOpened(file.get());
    }
    XMLDocument document;
    if (!scan || scan->crowded ||
        ParseScannedBytes(file.get(), *scan, document) != tinyxml2::XML_SUCCESS) {
        return wrongName;
    }
    std::optional<SavedState> state = ReadSave(document);
    if (state && scan->characterReference) {
        // Only a reference makes a NUL, and the reader leaves no trace of one
        // in a text: the file is read again with its references as written.
        XMLDocument unprocessed(false);
        if (ParseScannedBytes(file.get(), *scan, unprocessed) != tinyxml2::XML_SUCCESS ||
            SavedNameHoldsNul(unprocessed)) {
            state.reset();
        }
    }
    return {false, std::move(state)};
}

// A Load made whole before anything of the game changes, since all that
// needs memory is done on the way: running out of it leaves the game as it
// was. Putting it in place then needs none but for the lines it prints.
struct LoadedGame {
    LoadedGame(const Player& player, SavedState savedGiven)
        : saved(std::move(savedGiven)), playerAfter(player) {
        ApplySave(playerAfter, saved);
        if (player.currentRoom != nullptr) {
            surplus.emplace(player.inventory, playerAfter.inventory, *player.currentRoom);
        }
    }

    void PutInPlace(Player& player) {
        Room* standingIn = player.currentRoom;
        if (saved.weapon != nullptr) {
            Journal::GetInstance().KeepDamage(*saved.weapon);
            saved.weapon->damage = saved.weaponDamage;
        }
        player = std::move(playerAfter);
        if (surplus) {
            surplus->PutDown(*standingIn);
        }
    }

    SavedState saved;
    Player playerAfter;
    std::optional<CarriedSurplus> surplus;
};

// The save file read and made ready; a wrong name as well when memory runs out.
std::variant<SaveReading, LoadedGame> ReadAndPrepare(const std::string& fileName) {
    try {
        SaveReading reading = ReadSaveFile(fileName);
        if (!reading.state) {
            return reading;
        }
        return LoadedGame(Player::GetInstance(), std::move(*reading.state));
    } catch (const std::bad_alloc&) {
        return SaveReading{true, std::nullopt};
    }
}

}  // namespace

void FileSystem::SaveGame(std::string fileName) {
    // What a Save wrote stays written: a line played again does not write it again.
    if (Journal::GetInstance().PlayingBack()) {
        return;
    }
    XMLDocument document;
    BuildSave(document, Player::GetInstance());
    bool saved = ReplaceFileAtomically(
        fileName,
        [&](std::FILE* file) {
            SavePrinter printer(file);
            return document.Accept(&printer);
        },
        StartsAsASave);
    if (!saved) {
        Out() << " Sorry ! Could not save to " << fileName << std::endl;
        return;
    }
    Out() << " Progress Saved ! " << std::endl;
}

void FileSystem::LoadGame(std::string fileName) {
    std::variant<SaveReading, LoadedGame> loaded = ReadAndPrepare(fileName);
    if (auto* game = std::get_if<LoadedGame>(&loaded)) {
        game->PutInPlace(Player::GetInstance());
        Out() << " Successfully Loaded " << fileName << std::endl;
    } else if (std::get<SaveReading>(loaded).wrongName) {
        Out() << " Sorry ! Wrong file name " << fileName << std::endl;
    } else {
        Out() << " Sorry ! " << fileName << " is not a valid save file " << std::endl;
    }
}
