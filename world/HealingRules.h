#pragma once

#include <cstdint>

// What the healing item (the PainKiller of the default story) does. The game plays these rules
// (commands/use.cpp); the level tool's autopilot foresees its fights with them
// (tools/quill-level/AutopilotFights.cpp).
namespace rules {

// A PainKiller is refused at full health, and kept.
bool PainKillerHelps(float health);

// The health after a PainKiller that heals this much: healed, but never
// above full health.
float HealthAfterPainKiller(float health, std::int32_t healing);

}  // namespace rules
