#include "world/HealingRules.h"

#include <algorithm>

#include "world/Vocabulary.h"

namespace rules {

bool PainKillerHelps(float health) {
    return health != kFullHealth;
}

float HealthAfterPainKiller(float health) {
    return std::min(health + kPainKillerHealing, kFullHealth);
}

}  // namespace rules
