/*
 * Holds the fixed table of robot kinds and finds a kind in it by exact name. CreateEnemy and
 * IsEnemyKind both go through FindEnemyKind, so they agree on which names exist. A robot keeps a
 * pointer to its table entry, so the entries must neither move nor change while robots live.
 */
#include "world/Enemy.h"

#include <array>

#include "world/Vocabulary.h"

namespace {

// Listed in the order a kind name is matched. Made on first use, so that no
// robot made while other statics start up finds it empty.
const std::array<EnemyKind, 4>& EnemyKinds() {
    // After the name and description come health, attack and hostile; the two numbers have the
    // same type, so swapping them would still compile.
    static const std::array<EnemyKind, 4> kinds = {{
        {{quest::kAndroid,
          " Biped humanoid robots implanted with skin tissues easily identifiable by their "
          "queer smile in an attempt to socialize with human beings. They will attack only as "
          "last resort. Used for maintenance."},
         20,
         20,
         false},
        {{quest::kIngenoid,
          "Engineering half-humanoid robots that are more dangerous than androids as they have "
          "power tools equiped in them. Used in engineering and controlling ship consoles."},
         50,
         30,
         true},
        {{quest::kDreadbot,
          "Hulk-like humanoids equiped with enough firepower to wreck havok . Their brute-force "
          "can only be countered by hacking into their chips and destroying them. Never try to "
          "face them head-on"},
         200,
         100,
         true},
        {{quest::kMortroid,
          " Mortroids are humanoid swarm robots. Stealthier cousins of Dreadbots who sacrifices "
          "firepower for mobility and ability resist hacking. "},
         120,
         80,
         true},
    }};
    return kinds;
}

}  // namespace

const EnemyKind* FindEnemyKind(const std::string& name) {
    for (const EnemyKind& kind : EnemyKinds()) {
        if (name == kind.name) {
            // The loop variable is a reference, so this is the address of the table's own entry; a
            // copy would leave robots with a dangling pointer.
            return &kind;
        }
    }
    return nullptr;
}

std::optional<Enemy> CreateEnemy(const std::string& kindName) {
    const EnemyKind* kind = FindEnemyKind(kindName);
    if (kind == nullptr) {
        return std::nullopt;
    }
    return Enemy(*kind);
}

bool IsEnemyKind(const std::string& kind) {
    return FindEnemyKind(kind) != nullptr;
}
