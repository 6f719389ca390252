#include "enemies/EnemyHpVital.h"

#include <string>

#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterAction.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyController.h"
#include "engine/core/GameObject.h"
#include "engine/util/Log.h"
#include "flow/GameManager.h"

namespace {
// The flow's "defeat them all" (a developers' tool and the tests). Not through the hit box: an
// enemy that is down, thrown, invulnerable, in the air or armoured would refuse the hit and stay
// standing.
const bool kKillerSet = (GameManager::SetEnemyKiller([] {
                             for (Enemy* e : engine::Object::FindObjectsOfType<Enemy>()) {
                                 auto* hp = dynamic_cast<EnemyHpVital*>(e->hpVital.get());
                                 if (hp && hp->current > 0) hp->Kill();
                             }
                         }),
                         true);
}  // namespace

float EnemyHpVital::DifficultyMultiplier() {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return 1.0f;
    const int d = gm->stageDifficulty;
    if (d >= 0 && d < static_cast<int>(hpDifficultyMultipliers.size()))
        return hpDifficultyMultipliers[static_cast<std::size_t>(d)];
    engine::Log::WarningOnce(
        "EnemyHpVital.multipliers." + gameObject()->name(),
        "EnemyHpVital: " + gameObject()->name() + " has " + std::to_string(hpDifficultyMultipliers.size()) +
            " hpDifficultyMultipliers, none for difficulty " + std::to_string(d) + "; multiplier 1");
    return 1.0f;
}

void EnemyHpVital::Init(int /*current*/, int newTotal) {
    const int hp = static_cast<int>(DifficultyMultiplier() * static_cast<float>(newTotal));
    Vital::Init(hp, hp);
}

void EnemyHpVital::OnZero() {
    auto* c = GetComponent<Character>();
    if (c && c->action) c->action->OnDeath();
    if (auto* controller = GetComponent<EnemyController>()) controller->hasControl = false;
}

void EnemyHpVital::Kill() {
    if (current <= 0) return;
    Consume(currentInt() + 1);
}
