#pragma once
#include "combat/animation/AnimationController.h"
#include "enemies/bosses/BossEnemyAction.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"
#include "engine/util/Math.h"

namespace engine {
struct ContactPoint2D;
}
class AreaBounds;
class CoolingDownSkill;
class SummonSkill;

// The bee boss. Its specials, tried in order: a spin across the fight area that turns back at
// its edges (on HARD at a new random slant after every bounce), laying pupae, and once a fight a
// drop of hives. When it dies every other enemy in the scene dies with it.
class JesterbeeEnemyAction : public BossEnemyAction {
public:
    static constexpr float kBorderMargin = 0.1f;
    static constexpr float kMaxSlant = 45.0f;

    engine::Ref<SummonSkill> layPupa;
    engine::Ref<CoolingDownSkill> spinningAttack;
    engine::Ref<CoolingDownSkill> massHives;
    engine::Ref<AreaBounds> areaBounds;
    engine::Bounds currentAreaBounds;

    DefeatEvents GetDefeatEvents() const override;

    // --- Overrides, in slot order -------------------------------------------------------------
    void AddStart() override;
    void StartCharge() override;
    void ChargeAttack() override;
    void EndCharge() override;
    void StartSpecial() override;
    void OnFlinch() override;
    void OnKnockUp() override;
    void OnDeath() override;
    bool CanUseSpecialAttack() override;
    bool IsInSpecialAttackRange(Character* target) override;

    // --- Its own ------------------------------------------------------------------------------
    void StartSpinAttack();
    void SetBounds();
    bool IsSpinning() const;
    void CheckSpinningBounce();
    bool IsBumpingBorderX() const;
    bool IsBumpingBorderY() const;
    // The spin's new slant, uniform in [-45, 45] degrees.
    float RandomizeSpinDirection();
    void OnObstacleCollided(const engine::ContactPoint2D& contactPoint);
    void MassHives();
    void DropHives();
    void LayPupa();

    void FixedUpdate() override;

    KLONDERS_METHODS(JesterbeeEnemyAction, BossEnemyAction, {"DropHives", &JesterbeeEnemyAction::DropHives},
                     {"EndCharge", &JesterbeeEnemyAction::EndCharge})

private:
    static bool IsHard();
    void StopLaying();
};

// The bee's animation facade: its laying clip lays, its hive drop's clip makes the explosions.
class JesterbeeEnemyAnimationController : public AnimationController {
public:
    engine::Template grenadeExplosion;

    void LayPupa();
    // A copy of grenadeExplosion at the bee, its first child `height` up.
    void CreateExplosion(float height);

    KLONDERS_METHODS(JesterbeeEnemyAnimationController, AnimationController,
                     {"LayPupa", &JesterbeeEnemyAnimationController::LayPupa},
                     {"CreateExplosion", &JesterbeeEnemyAnimationController::CreateExplosion})
};
