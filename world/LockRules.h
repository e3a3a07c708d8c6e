#pragma once

#include <string>

#include "world/Room.h"

// Locked rooms. The game plays this rule (commands/movement.cpp); the level
// tool's autopilot and quest analysis find their ways with it
// (tools/quill-level/).
namespace rules {

// Whether the room lets the player in: it is not locked, or the player has
// its key card. `has` answers whether the player has an item, by name; the
// game asks its inventory, the tools what the player could carry.
template <typename Has>
bool LetsIn(const Room& room, const Has& has) {
    return !room.locked || has(room.keycard);
}

}  // namespace rules
