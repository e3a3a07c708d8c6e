#pragma once

// What the game prints from its start to its first prompt, but for the start
// room's texts, which come from the level. The start-up's bound
// (bench/minimal_startup.cpp) prints the same from here.
namespace texts {

// Before the level is loaded, each on a line of its own.
inline constexpr const char* kInitializing = "Initializing Game...";
inline constexpr const char* kLoadingLevel = "Loading Game Level...";

// Once the level is loaded, followed by a line end, before the story's
// opening texts (world/Story.h).
inline constexpr const char* kTitle = " \n \n :::::::::::  QUILLANDRINE :::::::: \n \n ";

// The status line before each prompt: the health, then the weapon's name.
inline constexpr const char* kHealthLabel = "\n \t \t Player Health : ";
inline constexpr const char* kWeaponLabel = " \t Weapon : ";

inline constexpr const char* kPrompt = "\n > ";

}  // namespace texts
