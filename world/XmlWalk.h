#pragma once

#include <tinyxml2.h>

#include <cstring>
#include <utility>
#include <vector>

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
    // What the level check has read already, so that the load need not look
    // again (nothing when the room is loaded unchecked): the room's name, the
    // texts of its description, action and locked, and each way <room> in
    // <waypoint> with its direction, in document order.
    struct Way {
        const tinyxml2::XMLElement* element;
        const char* direction;
    };
    const char* name = nullptr;
    const char* descriptionText = nullptr;
    const char* actionText = nullptr;
    const char* lockedText = nullptr;
    const std::vector<Way>* ways = nullptr;

    explicit RoomElements(const tinyxml2::XMLElement* room) {
        for (const tinyxml2::XMLElement* child = room->FirstChildElement(); child != nullptr;
             child = child->NextSiblingElement()) {
            const char* tag = child->Name();
            auto [element, expected] = Candidate(tag);
            if (element != nullptr && this->*element == nullptr &&
                std::strcmp(tag, expected) == 0) {
                this->*element = child;
            }
        }
    }

private:
    using Member = const tinyxml2::XMLElement* RoomElements::*;

    // The one name a child element can be, told by its first letters.
    static std::pair<Member, const char*> Candidate(const char* name) {
        switch (name[0]) {
            case 'a':
                return {&RoomElements::action, "action"};
            case 'd':
                return {&RoomElements::description, "description"};
            case 'e':
                return {&RoomElements::enemies, "enemies"};
            case 'f':
                return {&RoomElements::friendlies, "friendlies"};
            case 'k':
                return {&RoomElements::keycard, "keycard"};
            case 'l':
                return {&RoomElements::locked, "locked"};
            case 'p':
                return {&RoomElements::pickables, "pickables"};
            case 's':
                return name[1] == 'p'
                           ? std::pair<Member, const char*>{&RoomElements::special, "special"}
                           : std::pair<Member, const char*>{&RoomElements::startRoom, "startRoom"};
            case 'w':
                return {&RoomElements::waypoint, "waypoint"};
            default:
                return {nullptr, nullptr};
        }
    }
};
