/*
 * Constant word lists and item families that a station's texts are put together from. The lists
 * take their length from their entries, so an array handed to Random::Pick needs no count kept
 * beside it. Adding or removing an entry changes what a seed gives: a random number of 25 picks
 * index 1 of 12 entries, but index 12 of 13. The words must need no escaping, because XmlLines
 * writes them as they are.
 */
#pragma once

#include "world/LevelFormat.h"

// The words the generator makes a station's texts from: each room, item,
// crew member and console picks its own from these lists.

inline constexpr const char* kRoomKinds[] = {
    "Corridor", "Storage Bay", "Crew Cabin", "Workshop",         "Laboratory", "Airlock",
    "Junction", "Pump Room",   "Galley",     "Observation Deck", "Hangar",     "Maintenance Shaft"};

// These have no full stop, unlike the events below, so whatever puts them into a text must add it.
// A list used with Random::PickTwo needs at least two entries, as it takes a remainder by the size
// less one.
inline constexpr const char* kRoomFeatures[] = {
    "Cables hang from an open ceiling panel",
    "Emergency lights paint the walls a dull red",
    "A row of lockers stands along one wall, most of them forced open",
    "The deck plates hum under your boots",
    "Scorch marks run along the bulkheads where a fight broke out",
    "A cold draught blows from a ventilation grille",
    "Crates of spare parts are stacked up to the ceiling",
    "A dead monitor still shows the station crest",
    "Frost has gathered on the small viewport",
    "Tools lie scattered around a half-repaired robot arm",
    "A coffee cup floats in a puddle of coolant",
    "Hatches lead off in every direction the deck plan allows"};

inline constexpr const char* kRoomEvents[] = {
    "A maintenance hatch slams shut somewhere behind you.",
    "The lights flicker, die and come back.",
    "You hear servos whirring beyond the bulkhead.",
    "An alarm chirps twice and falls silent.",
    "The whole station shudders as a thruster fires.",
    "A loose panel clatters to the floor.",
    "Static crackles from an intercom, then a voice you cannot make out."};

struct ItemFamily {
    const char* type;
    // Always give four names: fewer would compile and leave null pointers at the end.
    const char* names[4];
    const char* description;
};

// The electronic type has two of the five families, so an even pick among them gives it two times
// in five.
inline constexpr ItemFamily kItemFamilies[] = {
    {levelfile::kElectronicType,
     {"Data Pad", "Power Coupling", "Sensor Array", "Circuit Board"},
     "A piece of station equipment, scuffed but in working order."},
    {levelfile::kElectronicType,
     {"Fuse Box", "Signal Relay", "Servo Motor", "Memory Crystal"},
     "Spare parts from the maintenance stores, still in their wrapping."},
    {levelfile::kWeaponType,
     {"Plasma Cutter", "Stun Baton", "Rivet Gun", "Arc Welder"},
     "A tool that would do as a weapon in a pinch."},
    {levelfile::kFirstAidType,
     {"Med Kit", "Bandage Roll", "Burn Gel", "Stim Pack"},
     "First aid from a wall dispenser."},
    {levelfile::kSpecialType,
     {"Crew Log", "Access Token", "Star Chart", "Duty Roster"},
     "Something the crew left behind in a hurry."}};

// WriteRoomCharacters puts a character's name between single quotes, so a title used in one must
// not contain an apostrophe.
inline constexpr const char* kCrewTitles[] = {"Engineer", "Technician", "Pilot",   "Cook",
                                              "Medic",    "Cadet",      "Janitor", "Quartermaster"};

inline constexpr const char* kConsoleKinds[] = {"Airlock Panel",    "Life Support Panel",
                                                "Lighting Panel",   "Door Panel",
                                                "Cargo Lift Panel", "Comms Panel"};
