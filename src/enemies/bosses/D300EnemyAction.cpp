/*
 * Chooses the robot's special, times it, and launches what it fires. CanUseSpecialAttack stores
 * its choice in specialSkillUsed, which StartSpecial and ResetEndSpecial read later, so the check
 * has to come before the start. The start methods set timers and use the skill; missiles and beam
 * are spawned later, when the animation facade calls the Shoot and Activate methods. The live beam
 * sits in currentLaser, and every path that stops it clears that reference before ending the beam.
 */
#include "enemies/bosses/D300EnemyAction.h"

#include "combat/animation/ActionClips.h"
#include "combat/animation/AnimationController.h"
#include "combat/animation/MultiAnimationClipModifier.h"
#include "combat/devices/BloodBurst.h"
#include "combat/fighter/BattleState.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterMovement.h"
#include "combat/projectiles/HorizontalProjectile.h"
#include "combat/projectiles/VerticalProjectile.h"
#include "combat/skills/CoolingDownSkill.h"
#include "combat/skills/SummonPosition.h"
#include "enemies/bosses/D300EnemyAnimationController.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/util/Log.h"
#include "flow/GameManager.h"

namespace {

// A negative count means the whole list and ignores startIndex: (0, 2) gives the first two clips,
// (0, -1) all of them. No clip set gives 0.
float LengthOf(const MultiAnimationClipModifier* clips, int startIndex, int count) {
    if (!clips) return 0.0f;
    return count < 0 ? clips->GetModifiedLength() : clips->GetModifiedLength(startIndex, count);
}

bool Usable(CoolingDownSkill* skill) {
    return skill && skill->CanBeUsed();
}

// A copy of the template at the robot, under the section in play when there is one.
engine::GameObject* Spawn(const engine::Template& tmpl, const engine::Transform& at, const std::string& who) {
    // An unset or unregistered template is logged under the shooter's name and gives null, which
    // the Shoot methods take as no shot.
    if (!tmpl || !engine::Templates::Has(tmpl.name)) {
        engine::Log::Warning("D300EnemyAction: " + who + " has no template \"" + tmpl.name + "\"");
        return nullptr;
    }
    return engine::Object::Instantiate(tmpl, at.position(), engine::Quaternion::identity(),
                                       BattleState::ActiveSection());
}

}  // namespace

// Null when the controller is missing or of another type, so callers test the result.
D300EnemyAnimationController* D300EnemyAction::D300Animation() const {
    return dynamic_cast<D300EnemyAnimationController*>(animationController.get());
}

bool D300EnemyAction::ReportsDefeat() const {
    return !GameManager::IsTutorialStageSelected();
}

// --- Choice -----------------------------------------------------------------------------------

bool D300EnemyAction::CanUseMissileBarrage() {
    return Usable(missileBarrageSkill.get());
}

bool D300EnemyAction::CanUseChestMissile() {
    return Usable(chestMissileSkill.get());
}

bool D300EnemyAction::CanUseLaser() {
    return Usable(chestLaserSkill.get());
}

// Writes specialSkillUsed only when some skill is ready; on a false result the previous choice
// stays.
bool D300EnemyAction::CanUseSpecialAttack() {
    if (!EnemyAction::CanUseSpecialAttack()) return false;
    int chosen = NONE;
    if (CanUseMissileBarrage())
        chosen = MISSILE_BARRAGE;
    else if (CanUseChestMissile())
        chosen = CHEST_MISSILE;
    // Assigned last so that it wins: with barrage and laser both ready, chosen goes from 0 to 2.
    if (CanUseLaser()) chosen = CHEST_LASER;
    if (chosen == NONE) return false;
    specialSkillUsed = chosen;
    return true;
}

bool D300EnemyAction::IsInSpecialAttackRange(Character* /*target*/) {
    return true;
}

void D300EnemyAction::StartSpecial() {
    switch (specialSkillUsed) {
        case MISSILE_BARRAGE:
            StartSpecialMissileBarrange();
            break;
        case CHEST_MISSILE:
            StartSpecialChestMissile();
            break;
        case CHEST_LASER:
            StartSpecialChestLaser();
            break;
        default:
            break;
    }
}

// The laser's end is timed by its own clips: with clips of 1, 2 and 1 seconds, EndSpecial comes
// after 3. The pending call is cancelled first so that only one remains. Other specials take the
// base timing.
void D300EnemyAction::ResetEndSpecial() {
    if (specialSkillUsed == CHEST_LASER && chestLaserSkill) {
        CancelInvoke("EndSpecial");
        Invoke("EndSpecial", LengthOf(chestLaserSkill->customeAnimations, 0, 2));
        return;
    }
    BossEnemyAction::ResetEndSpecial();
}

// --- Specials ---------------------------------------------------------------------------------

void D300EnemyAction::StartSpecialChestLaser() {
    // Relies on specialSkillUsed already being CHEST_LASER; with another value the base timing
    // would be used.
    ResetEndSpecial();
    // The timer spans every clip, while EndSpecial is due after the first two, so a third clip
    // still plays inside the attack.
    attackTimer = chestLaserSkill ? LengthOf(chestLaserSkill->customeAnimations, 0, -1) : 0.0f;
    if (chestLaserSkill) UseSkill(*chestLaserSkill);
    SetSuperArmor(2, 2, false);
    CharacterAction::StartSpecial();
}

// Starts the special only; each missile comes from a later ShootMissileBarrage call made by the
// animation.
void D300EnemyAction::StartSpecialMissileBarrange() {
    ResetEndSpecial();
    HoldForSpecial();
    if (missileBarrageSkill) UseSkill(*missileBarrageSkill);
    SetSuperArmor(2, 2, false);
    CharacterAction::StartSpecial();
    engine::Log::Info("D300: " + name() + " launches its missile barrage");
}

// Runs as a charge attack: it schedules no EndSpecial and sets no armour. The charge clip's length
// is the attack time, or 0 without a clip.
void D300EnemyAction::StartSpecialChestMissile() {
    const engine::AnimationClip* clip = actionClips ? actionClips->chargeAttackClip : nullptr;
    attackTimer = clip ? clip->length : 0.0f;
    if (chestMissileSkill) UseSkill(*chestMissileSkill);
    if (animationController) animationController->TriggerChargeAttack();
    ChargeAttack();
    engine::Log::Info("D300: " + name() + " fires its chest missile");
}

void D300EnemyAction::ActivateChestLaser() {
    Character* self = character();
    if (!self) return;
    if (!chestLaser || !engine::Templates::Has(chestLaser.name)) {
        engine::Log::Warning("D300EnemyAction: " + name() + " has no laser template \"" + chestLaser.name +
                             "\"");
        return;
    }
    // One beam at a time; an old one goes without ending the special just begun.
    if (BloodBurst* old = currentLaser.get()) {
        currentLaser = nullptr;
        // Both links are dropped before EndBeam because a beam's end calls EndSpecial back, which
        // would cut the new special.
        old->casterCharacter = nullptr;
        old->EndBeam();
    }
    engine::GameObject* go = engine::Object::Instantiate(chestLaser);
    BloodBurst* beam = go ? go->GetComponent<BloodBurst>() : nullptr;
    if (!beam) return;
    beam->casterCharacter = self;
    currentLaser = beam;
    engine::Log::Info("D300: " + name() + " fires its chest laser");
    // Position and facing are taken once, at the start of the beam, after the caster has been set.
    beam->StartBeam(transform()->position(), self->isFlipped ? Direction2D::LEFT : Direction2D::RIGHT);
}

// Offsets are stored for facing right and mirrored when flipped: -0.6 becomes 0.6. Without a
// character the unmirrored offset is returned.
float D300EnemyAction::LauncherX(bool isLeft) const {
    const float x = isLeft ? leftXOffset : rightXOffset;
    const Character* self = character();
    return self && self->isFlipped ? -x : x;
}

void D300EnemyAction::ShootMissileBarrage(bool isLeft) {
    Character* self = character();
    if (!self) return;
    engine::GameObject* go = Spawn(missileBarrageProjectile, *transform(), name());
    auto* missile = go ? go->GetComponent<VerticalProjectile>() : nullptr;
    if (!missile) return;
    const engine::Vector3 at = transform()->position();
    // Only x is shifted: a robot at (3, 1) facing right with rightXOffset 0.6 launches from (3.6,
    // 1).
    const engine::Vector2 launch{at.x + LauncherX(isLeft), at.y};
    missile->sourceCharacter = self;
    missile->RecordFiredDamage();
    // Asked anew for every missile, so each can get its own landing point; without a placement
    // rule the missile lands at the robot's position.
    const engine::Vector3 land =
        missileBarrageSummonPos ? missileBarrageSummonPos->GetPosition() : engine::Vector3{at.x, at.y, 0.0f};
    missile->SetPositions(launch, {land.x, land.y});
}

void D300EnemyAction::ShootChestMissile() {
    Character* self = character();
    if (!self) return;
    engine::GameObject* go = Spawn(chestMissileProjectile, *transform(), name());
    auto* missile = go ? go->GetComponent<HorizontalProjectile>() : nullptr;
    if (!missile) return;
    // The missile takes the robot's facing at the moment of firing and starts at the robot itself,
    // with no launcher offset.
    missile->isFlipped = self->isFlipped;
    missile->sourceCharacter = self;
    missile->RecordFiredDamage();
}

void D300EnemyAction::ResetLaserAnimatorController() {
    if (chestLaserSkill) chestLaserSkill->ResetAnimatorController();
}

// --- Ends and cuts ----------------------------------------------------------------------------

void D300EnemyAction::EndLaser() {
    // Cleared first: the beam's end calls EndSpecial back.
    BloodBurst* beam = currentLaser.get();
    // The nested EndSpecial then finds no beam to end, so the two methods cannot call each other
    // endlessly.
    currentLaser = nullptr;
    if (beam) beam->EndBeam();
}

void D300EnemyAction::StopExplosions() {
    if (D300EnemyAnimationController* anim = D300Animation()) anim->EndRandomExplostion();
}

// Also reached through the timed Invoke and the beam's own end, so it must cope with a beam that
// is already gone.
void D300EnemyAction::EndSpecial() {
    EndLaser();
    StopExplosions();
    CharacterAction::EndSpecial();
}

// Ends the beam alone; OnFlinch and OnKnockUp stop the explosions themselves.
void D300EnemyAction::OnSpecialCut() {
    EndLaser();
}

void D300EnemyAction::OnFlinch() {
    StopExplosions();
    // The cut first: putting the own controller back clears the animator's parameters, the cut's
    // cancel trigger among them, which would otherwise cancel the next special at its start.
    CutPendingSpecial();
    engine::Animator* animator = animationController ? animationController->animator.get() : nullptr;
    // Read before the reset below, after which the comparison could no longer tell. The null test
    // on customAnimController keeps two null controllers from counting as a match.
    const bool lasering = chestLaserSkill && chestLaserSkill->customAnimController && animator &&
                          animator->runtimeAnimatorController() == chestLaserSkill->customAnimController;
    ResetLaserAnimatorController();
    // The flinch's trigger went with the laser's controller.
    if (lasering && animationController) animationController->TriggerFlinch();
    EnemyAction::OnFlinch();
}

void D300EnemyAction::OnKnockUp() {
    StopExplosions();
    CutPendingSpecial();
    // A dead robot keeps the controller it has.
    if (!isDead) ResetLaserAnimatorController();
    EnemyAction::OnKnockUp();
}

void D300EnemyAction::OnBossDeath() {
    StopExplosions();
    BossEnemyAction::OnBossDeath();
}

// --- Basic attack -----------------------------------------------------------------------------

void D300EnemyAction::Attack() {
    if (CharacterMovement* m = movement()) m->Idle();
    CharacterAction::Attack();
    // Moves the combo on after the blow has started, so CharacterAction::Attack still sees the
    // current step.
    SetAttackCounter(attackCounter + 1);
}
