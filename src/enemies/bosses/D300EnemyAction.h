#pragma once
#include "enemies/bosses/BossEnemyAction.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"

class BloodBurst;
class CoolingDownSkill;
class D300EnemyAnimationController;
class SummonPosition;

// The robot boss (the klonder D3000 of the roster): a basic combo and three specials chosen by
// their skills' readiness, laser first, then the missile barrage, then the chest missile. The
// laser and the barrage are specials (level-2 armour, a pending "EndSpecial"); the chest missile
// is a charge attack. Its clips call the shots through D300EnemyAnimationController.
class D300EnemyAction : public BossEnemyAction {
public:
    enum Special : int { MISSILE_BARRAGE = 0, CHEST_MISSILE = 1, CHEST_LASER = 2, NONE = -1 };

    engine::Ref<CoolingDownSkill> missileBarrageSkill;
    // Where each falling missile lands.
    engine::Ref<SummonPosition> missileBarrageSummonPos;
    engine::Ref<CoolingDownSkill> chestMissileSkill;
    // Its customeAnimations are the laser's clips; its own controller goes on at activation.
    engine::Ref<CoolingDownSkill> chestLaserSkill;
    engine::Template chestLaser;  // a BloodBurst object
    engine::Ref<BloodBurst> currentLaser;
    engine::Template chestMissileProjectile;    // a HorizontalProjectile object
    engine::Template missileBarrageProjectile;  // a VerticalProjectile object
    // The launchers' offsets from the robot for a robot facing right.
    float leftXOffset = -0.5f;
    float rightXOffset = 0.5f;
    int specialSkillUsed = NONE;

    DefeatEvents GetDefeatEvents() const override {
        return {AchievementEvent::DEFEAT_D3000_EASY, AchievementEvent::DEFEAT_D3000_HARD};
    }
    // The tutorial's robot is beaten by every new player: no achievement for it.
    bool ReportsDefeat() const override;

    // --- Overrides ----------------------------------------------------------------------------
    void Attack() override;
    void StartSpecial() override;
    // The beam ends first, then the special.
    void EndSpecial() override;
    void OnFlinch() override;
    void OnKnockUp() override;
    // Records the special to use: laser over barrage over chest missile.
    bool CanUseSpecialAttack() override;
    // Every special reaches across the area.
    bool IsInSpecialAttackRange(Character* target) override;
    void OnBossDeath() override;

    bool CanUseMissileBarrage();
    bool CanUseChestMissile();
    bool CanUseLaser();
    void StartSpecialMissileBarrange();
    void StartSpecialChestMissile();
    void StartSpecialChestLaser();
    // The end at the first two clips of the special's animation, the laser's own for the laser.
    void ResetEndSpecial();

    // Animation-event targets.
    void ShootMissileBarrage(bool isLeft);
    void ShootChestMissile();
    void ActivateChestLaser();
    // The robot's own controller back on after the laser's.
    void ResetLaserAnimatorController();

    // The launcher's x for the robot's facing.
    float LauncherX(bool isLeft) const;

protected:
    void OnSpecialCut() override;

private:
    D300EnemyAnimationController* D300Animation() const;
    void EndLaser();
    void StopExplosions();
};
