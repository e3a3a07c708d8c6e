#pragma once

// What a PainKiller does. The game plays these rules (commands/use.cpp); the
// level tool's autopilot foresees its fights with them
// (tools/quill-level/AutopilotFights.cpp).
namespace rules {

// A PainKiller is refused at full health, and kept.
bool PainKillerHelps(float health);

// The health after a PainKiller: healed, but never above full health.
float HealthAfterPainKiller(float health);

}  // namespace rules
