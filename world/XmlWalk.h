#pragma once

#include <tinyxml2.h>

#include <cstring>
#include <string>

#include "world/LevelFormat.h"

// Calls visit for every child element named childName of the section, in
// document order; nothing when there is no section.
template <typename Visit>
void ForEachChild(const tinyxml2::XMLElement* section, const char* childName, Visit visit) {
    if (section == nullptr) {
        return;
    }
    for (const tinyxml2::XMLElement* child = section->FirstChildElement(childName);
         child != nullptr; child = child->NextSiblingElement(childName)) {
        visit(child);
    }
}

// Calls visit for every child element named childName of the first child
// element named sectionName, in document order.
template <typename Visit>
void ForEachChildOfFirst(const tinyxml2::XMLElement* parent, const char* sectionName,
                         const char* childName, Visit visit) {
    ForEachChild(parent->FirstChildElement(sectionName), childName, visit);
}

// The first child element of each name a room reads (nothing where there is
// none), found in one walk over the room's children: asking for each name
// in turn walks them ten times, which a station of many rooms feels. A new
// element of a room is a member here with its row in kTags, read in
// world/LevelReader.cpp.
struct RoomElements {
    const tinyxml2::XMLElement* startRoom = nullptr;
    const tinyxml2::XMLElement* description = nullptr;
    const tinyxml2::XMLElement* action = nullptr;
    const tinyxml2::XMLElement* locked = nullptr;
    const tinyxml2::XMLElement* keycard = nullptr;
    const tinyxml2::XMLElement* pickables = nullptr;
    const tinyxml2::XMLElement* special = nullptr;
    const tinyxml2::XMLElement* enemies = nullptr;
    const tinyxml2::XMLElement* waypoint = nullptr;
    const tinyxml2::XMLElement* friendlies = nullptr;

    explicit RoomElements(const tinyxml2::XMLElement* room) {
        for (const tinyxml2::XMLElement* child = room->FirstChildElement(); child != nullptr;
             child = child->NextSiblingElement()) {
            Keep(child);
        }
    }

private:
    using Member = const tinyxml2::XMLElement* RoomElements::*;
    struct Tag {
        const char* name;
        Member member;
    };
    static constexpr Tag kTags[] = {
        {levelfile::kStartRoom, &RoomElements::startRoom},
        {levelfile::kDescription, &RoomElements::description},
        {levelfile::kAction, &RoomElements::action},
        {levelfile::kLocked, &RoomElements::locked},
        {levelfile::kKeycard, &RoomElements::keycard},
        {levelfile::kPickables, &RoomElements::pickables},
        {levelfile::kSpecial, &RoomElements::special},
        {levelfile::kEnemies, &RoomElements::enemies},
        {levelfile::kWaypoint, &RoomElements::waypoint},
        {levelfile::kFriendlies, &RoomElements::friendlies},
    };

    // The child goes to the member of its tag, unless one came before it.
    void Keep(const tinyxml2::XMLElement* child) {
        const char* name = child->Name();
        for (const Tag& tag : kTags) {
            // The first letters tell most tags apart before a whole comparison.
            if (tag.name[0] == name[0] && std::strcmp(tag.name, name) == 0) {
                if (this->*tag.member == nullptr) {
                    this->*tag.member = child;
                }
                return;
            }
        }
    }
};

// The element's text, or "" when there is no element or no text.
inline std::string TextOrEmpty(const tinyxml2::XMLElement* element) {
    const char* text = element == nullptr ? nullptr : element->GetText();
    return text == nullptr ? "" : text;
}

// The attribute's value, or "" when the element has none of that name.
inline std::string AttributeText(const tinyxml2::XMLElement* element, const char* name) {
    const char* value = element->Attribute(name);
    return value == nullptr ? "" : value;
}
