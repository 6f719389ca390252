#include "enemies/Enemy.h"

#include "combat/devices/Pupa.h"
#include "combat/fighter/BattleState.h"
#include "combat/fighter/CharacterMovement.h"
#include "core/events/ProgressEvents.h"
#include "enemies/EnemyAction.h"
#include "enemies/EnemyController.h"
#include "flow/GameEventManager.h"
#include "services/Analytics.h"

namespace {
// The death hub's own listener: a regular enemy's defeat goes to analytics, then achievements.
// Kinds derived from Enemy (the bosses' own kinds) report their defeats themselves.
const bool kDefeatsReported =
    (GameEventManager::SetOwnListener([](Character& character) {
         if (!engine::IsExactly<Enemy>(&character)) return;
         auto& enemy = static_cast<Enemy&>(character);
         Analytics::BeatUpEnemy(enemy.element, enemy.gameObject() ? enemy.name() : std::string(),
                                enemy.HasBossData());
         ProgressEvents::ReportEnemyTypeDefeated(enemy.element);
     }),
     true);
}  // namespace

EnemyAction* Enemy::enemyAction() const {
    return GetComponent<EnemyAction>();
}

namespace {
// A monster hatched from a pupa takes the pupa's added level (before it starts and sets it).
const Pupa::HatchEvent::Id kHatchJoined = Pupa::Hatching().Add([](Character* monster, int addLevel) {
    if (auto* enemy = dynamic_cast<Enemy*>(monster)) enemy->addLevel = addLevel;
});
}  // namespace

void Enemy::SetLevel() {
    (void)kHatchJoined;
    // The endless spawner, when it exists, sets the level itself (stage runtime); without a
    // running stage the level stays as set.
    const BattleState::RunningStage* stage = BattleState::CurrentStage();
    if (!stage) return;
    level = stage->StageLevel() + addLevel;
}

bool Enemy::HasControl() const {
    const EnemyController* brain = GetComponent<EnemyController>();
    return !brain || brain->hasControl;
}

bool Enemy::CanBeHit(bool hitsAirborne) {
    CharacterAction* a = action.get();
    if (a && movement && movement->isAirborne() && a->juggleCount <= 0 && a->battleStats.juggleCount > 0)
        return false;
    return Character::CanBeHit(hitsAirborne);
}
