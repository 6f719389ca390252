#include "enemies/EnemyHpVital.h"

#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterAction.h"
#include "core/flow/GameManager.h"

void EnemyHpVital::Init(int /*current*/, int newTotal) {
    float m = 1.0f;
    if (GameManager* gm = GameManager::instance.get()) {
        int d = gm->stageDifficulty;
        if (d >= 0 && d < static_cast<int>(hpDifficultyMultipliers.size()))
            m = hpDifficultyMultipliers[static_cast<std::size_t>(d)];
    }
    int hp = static_cast<int>(m * static_cast<float>(newTotal));
    Vital::Init(hp, hp);
}

void EnemyHpVital::OnZero() {
    auto* c = GetComponent<Character>();
    if (c && c->action) c->action->OnDeath();
}
