/*
 * Caps healing at kFullHealth and refuses a PainKiller only when health equals that value exactly.
 */
#include "world/HealingRules.h"

#include <algorithm>

#include "world/Vocabulary.h"

namespace rules {

bool PainKillerHelps(float health) {
    return health != kFullHealth;
}

float HealthAfterPainKiller(float health, std::int32_t healing) {
    return std::min(health + static_cast<float>(healing), kFullHealth);
}

}  // namespace rules
