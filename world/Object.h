#pragma once

#include <cstdint>
#include <string>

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

class firstAidBox : public Object {
public:
    std::int32_t health = 0;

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

// The damage of a weapon; any other item, or none, does no damage.
std::int32_t DamageOf(const Object* item);
