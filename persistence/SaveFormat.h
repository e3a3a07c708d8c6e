#pragma once

// The save file's names, for its writer, its reader and the check that a
// file about to be replaced is a save:
//
//   <Player>
//     <Health>100</Health>
//     <CurrentRoom>...</CurrentRoom>
//     <Weapon damage="25">...</Weapon>
//     <StartRoom>...</StartRoom>
//     <Inventory><Pickable>...</Pickable>...</Inventory>
//   </Player>
namespace savefile {

inline constexpr const char* kPlayer = "Player";
inline constexpr const char* kHealth = "Health";
inline constexpr const char* kCurrentRoom = "CurrentRoom";
inline constexpr const char* kWeapon = "Weapon";
inline constexpr const char* kDamage = "damage";
inline constexpr const char* kStartRoom = "StartRoom";
inline constexpr const char* kInventory = "Inventory";
inline constexpr const char* kPickable = "Pickable";

// The elements whose text is a name of the level, the inventory's aside.
inline constexpr const char* kNamedElements[] = {kCurrentRoom, kStartRoom, kWeapon};

}  // namespace savefile
