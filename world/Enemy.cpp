#include "world/Enemy.h"

#include <array>

#include "world/Vocabulary.h"

namespace {

struct EnemyKind {
    const char* name;
    std::int32_t health;
    std::int32_t attack;
    bool hostile;
    const char* description;
};

// Listed in the order a kind name is matched.
const std::array<EnemyKind, 4> kEnemyKinds = {{
    {quest::kAndroid, 20, 20, false,
     " Biped humanoid robots implanted with skin tissues easily identifiable by their queer smile "
     "in an attempt to socialize with human beings. They will attack only as last resort. Used "
     "for maintenance."},
    {quest::kIngenoid, 50, 30, true,
     "Engineering half-humanoid robots that are more dangerous than androids as they have power "
     "tools equiped in them. Used in engineering and controlling ship consoles."},
    {quest::kDreadbot, 200, 100, true,
     "Hulk-like humanoids equiped with enough firepower to wreck havok . Their brute-force can "
     "only be countered by hacking into their chips and destroying them. Never try to face them "
     "head-on"},
    {quest::kMortroid, 120, 80, true,
     " Mortroids are humanoid swarm robots. Stealthier cousins of Dreadbots who sacrifices "
     "firepower for mobility and ability resist hacking. "},
}};

const EnemyKind* FindKind(const std::string& name) {
    for (const EnemyKind& kind : kEnemyKinds) {
        if (name == kind.name) {
            return &kind;
        }
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<Enemy> CreateEnemy(const std::string& kindName) {
    const EnemyKind* kind = FindKind(kindName);
    if (kind == nullptr) {
        return nullptr;
    }
    auto enemy = std::make_unique<Enemy>();
    enemy->health = kind->health;
    enemy->attack = kind->attack;
    enemy->name = kind->name;
    enemy->description = kind->description;
    enemy->hostile = kind->hostile;
    enemy->hacked = false;
    return enemy;
}

bool IsEnemyKind(const std::string& kind) {
    return FindKind(kind) != nullptr;
}
