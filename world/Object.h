#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "world/Described.h"

namespace tinyxml2 {
class XMLElement;
}

// Every item of the catalogue. Rooms and the inventory refer to items by name;
// these objects are the only item records of the game.
class Object : public Described {
public:
    virtual ~Object() = default;
    // Reads the kind's own values from the item's element of the level file.
    virtual void LoadProperties(const tinyxml2::XMLElement* element, Object* target) = 0;

    std::string GetName() const { return name; }
};

class Weapon : public Object {
public:
    std::int32_t damage = 0;

    void LoadProperties(const tinyxml2::XMLElement* element, Object* target) override;
};

// A first-aid item. The level may give it a <health>, which is checked as a
// number but plays no part: a PainKiller heals by its own fixed amount.
class firstAidBox : public Object {
public:
    void LoadProperties(const tinyxml2::XMLElement* element, Object* target) override;
};

class Electronic : public Object {
public:
    void LoadProperties(const tinyxml2::XMLElement* element, Object* target) override;
};

class Special : public Object {
public:
    bool activated = false;

    void LoadProperties(const tinyxml2::XMLElement* element, Object* target) override;
};

// The kinds of item a level may define; a console among the items is a
// Special, as the consoles of the level's <specials> are.
enum class ItemKind { Weapon, FirstAid, Electronic, Special };

// One kind: the word of the level's type attribute and how a new item of the
// kind is made, with an empty name and description.
struct ItemKindEntry {
    const char* type;
    ItemKind kind;
    std::unique_ptr<Object> (*make)();
};

// Every item kind, in the order they are matched; the only list of them.
std::span<const ItemKindEntry> ItemKinds();
// The kind of that type word, or nothing: an item of any other type is left out.
const ItemKindEntry* FindItemKind(std::string_view type);

// The damage of a weapon; any other item, or none, does no damage.
std::int32_t DamageOf(const Object* item);
