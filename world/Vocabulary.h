#pragma once

#include <cstdint>

// The names of the default story's things (world/DefaultStory.cpp) and of
// the robot kinds, and the numbers the game's rules rely on, written once for
// the game, the level check, the level tool and the generator.
namespace quest {

// Characters.
inline constexpr const char* kAmbro = "Ambro";
inline constexpr const char* kCaptain = "Captain";
inline constexpr const char* kNavOfficer = "Nav Officer";
inline constexpr const char* kGuardCommander = "Guard Commander";
inline constexpr const char* kItSpecialist = "IT Specialist";

// Items.
inline constexpr const char* kPulseRifle = "Pulse Rifle";
inline constexpr const char* kNeutralizer = "Neutralizer";
inline constexpr const char* kPainKiller = "PainKiller";
inline constexpr const char* kEmpGrenade = "EMP Grenade";
inline constexpr const char* kBatteryPack = "Battery Pack";
inline constexpr const char* kBaseModule = "Base Module";
inline constexpr const char* kZigBeeModule = "ZigBee Module";
inline constexpr const char* kIcChip = "IC Chip";
inline constexpr const char* kHackDex = "HackDex";
inline constexpr const char* kKeyCard = "Key Card NavDeck";
inline constexpr const char* kNavController = "Nav Controller";

// Consoles.
inline constexpr const char* kLeftThruster = "Left Thruster";
inline constexpr const char* kRightThruster = "Right Thruster";
inline constexpr const char* kBlastDoorConsole = "Blast Door Console";
inline constexpr const char* kQuantumCoreConsole = "Quantum Core Console";
inline constexpr const char* kNavigationConsole = "Navigation Console";

// Rooms.
inline constexpr const char* kMedBay = "Med Bay";
inline constexpr const char* kNavDeck = "Nav Deck";

// Robot kinds.
inline constexpr const char* kAndroid = "Android";
inline constexpr const char* kIngenoid = "Ingenoid";
inline constexpr const char* kDreadbot = "Dreadbot";
inline constexpr const char* kMortroid = "Mortroid";

// The words that stand for the whole room (Examine) and the inventory (List).
inline constexpr const char* kRoomWord = "Room";
inline constexpr const char* kInventoryWord = "Inventory";

}  // namespace quest

namespace rules {

inline constexpr float kFullHealth = 100.0f;
// What the EMP Grenade's wave costs the player's implants.
inline constexpr float kEmpSideEffect = 20.0f;
// What a hack takes off a Mortroid's attack.
inline constexpr std::int32_t kHackedMortroidWeakening = 40;

// The pauses, in milliseconds.
inline constexpr int kCombatPauseMs = 1000;
inline constexpr int kHackPauseMs = 1000;
inline constexpr int kEndingPauseMs = 2000;

// The most robots a room of a level may hold, all its enemy elements
// together: each robot is a record of its own, and a level file of a few
// megabytes could otherwise ask for billions of them.
inline constexpr int kMostRobotsInARoom = 1000;

}  // namespace rules
