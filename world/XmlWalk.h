#pragma once

#include <tinyxml2.h>

#include <cstring>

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
// in turn walks them ten times, which a station of many rooms feels.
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
        const struct {
            const char* name;
            const tinyxml2::XMLElement* RoomElements::*element;
        } kinds[] = {
            {"description", &RoomElements::description}, {"action", &RoomElements::action},
            {"locked", &RoomElements::locked},           {"waypoint", &RoomElements::waypoint},
            {"pickables", &RoomElements::pickables},     {"special", &RoomElements::special},
            {"enemies", &RoomElements::enemies},         {"friendlies", &RoomElements::friendlies},
            {"keycard", &RoomElements::keycard},         {"startRoom", &RoomElements::startRoom}};
        for (const tinyxml2::XMLElement* child = room->FirstChildElement(); child != nullptr;
             child = child->NextSiblingElement()) {
            const char* name = child->Name();
            for (const auto& kind : kinds) {
                if (std::strcmp(name, kind.name) == 0) {
                    if (this->*kind.element == nullptr) {
                        this->*kind.element = child;
                    }
                    break;
                }
            }
        }
    }
};
