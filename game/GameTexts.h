#pragma once

// What the game prints from its start to its first prompt, but for the start
// room's texts, which come from the level. The start-up's bound
// (bench/minimal_startup.cpp) prints the same from here.
namespace texts {

// Before the level is loaded, each on a line of its own.
inline constexpr const char* kInitializing = "Initializing Game...";
inline constexpr const char* kLoadingLevel = "Loading Game Level...";

// Once the level is loaded, each followed by a line end.
inline constexpr const char* kOpening[] = {
    " \n \n :::::::::::  QUILLANDRINE :::::::: \n \n ",
    " We have received a distress signal from the SASS NewDawn. \n A robot milita has attacked "
    "the space station and \n is trying to take control of the station. \n There have been "
    "multiple human casualties.   ",
    " Your mission is to infiltrate the ship and neutralize the situation. \n Read the briefing "
    "in the manual before starting the mission and use the map to help in navigation. Type Help "
    "for commands. \n \n ",
    " Your spacecraft lands on the landing bay of the ship...\n \n ",
};

// The status line before each prompt: the health, then the weapon's name.
inline constexpr const char* kHealthLabel = "\n \t \t Player Health : ";
inline constexpr const char* kWeaponLabel = " \t Weapon : ";

inline constexpr const char* kPrompt = "\n > ";

}  // namespace texts
