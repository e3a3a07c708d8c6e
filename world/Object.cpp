/*
 * Turns an item's type word into a new object of that kind and reads the kind's own values.
 * FindItemKind searches one constant table, whose entry makes the object, and LoadProperties then
 * fills it from its element. Only Weapon reads a value, the damage that DamageOf returns.
 */
#include "world/Object.h"

#include <tinyxml2.h>

#include "world/Integer.h"
#include "world/LevelFormat.h"

namespace {

// A missing child leaves the value as it was; text that gives no integer sets it to 0.
void ReadIntegerChild(const tinyxml2::XMLElement* element, const char* childName,
                      std::int32_t& value) {
    const tinyxml2::XMLElement* child = element->FirstChildElement(childName);
    if (child != nullptr) {
        value = ParseInteger(child->GetText()).value_or(0);
    }
}

}  // namespace

// Fills target, not this object; a null target or one of another kind is left alone, as the cast
// then gives null.
void Weapon::LoadProperties(const tinyxml2::XMLElement* element, Object* target) {
    if (auto* weapon = dynamic_cast<Weapon*>(target)) {
        ReadIntegerChild(element, "damage", weapon->damage);
    }
}

void firstAidBox::LoadProperties(const tinyxml2::XMLElement*, Object*) {}

void Electronic::LoadProperties(const tinyxml2::XMLElement*, Object*) {}

void Special::LoadProperties(const tinyxml2::XMLElement*, Object*) {}

namespace {

// Gives the makers of all kinds one signature, so that the table can hold them as plain function
// pointers.
template <typename Kind>
std::unique_ptr<Object> Make() {
    return std::make_unique<Kind>();
}

constexpr ItemKindEntry kItemKinds[] = {
    {levelfile::kWeaponType, ItemKind::Weapon, &Make<Weapon>},
    {levelfile::kFirstAidType, ItemKind::FirstAid, &Make<firstAidBox>},
    {levelfile::kElectronicType, ItemKind::Electronic, &Make<Electronic>},
    {levelfile::kSpecialType, ItemKind::Special, &Make<Special>},
};

}  // namespace

std::span<const ItemKindEntry> ItemKinds() {
    return kItemKinds;
}

const ItemKindEntry* FindItemKind(std::string_view type) {
    for (const ItemKindEntry& kind : kItemKinds) {
        if (type == kind.type) {
            return &kind;
        }
    }
    return nullptr;
}

std::int32_t DamageOf(const Object* item) {
    const auto* weapon = dynamic_cast<const Weapon*>(item);
    return weapon == nullptr ? 0 : weapon->damage;
}
