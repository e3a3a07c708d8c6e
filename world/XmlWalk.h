#pragma once

#include <tinyxml2.h>

// Calls visit for every child element named childName of the first child
// element named sectionName, in document order.
template <typename Visit>
void ForEachChildOfFirst(const tinyxml2::XMLElement* parent, const char* sectionName,
                         const char* childName, Visit visit) {
    const tinyxml2::XMLElement* section = parent->FirstChildElement(sectionName);
    if (section == nullptr) {
        return;
    }
    for (const tinyxml2::XMLElement* child = section->FirstChildElement(childName);
         child != nullptr; child = child->NextSiblingElement(childName)) {
        visit(child);
    }
}
