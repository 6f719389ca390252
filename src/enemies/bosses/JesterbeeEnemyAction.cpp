/*
 * Runs the bee boss's three specials: a bouncing spin, a charge that lays pupae and a drop of
 * hives. StartSpecial picks the first one ready; from there named invokes carry each special
 * forward, with EndSpecial marking the spin, EndCharge ending the wind-up and DropHives releasing
 * the hives. While spinning, each fixed step compares the bee's box with the area bounds stored at
 * the start of the spin, and obstacle contacts turn it as well. On hard difficulty the spin also
 * gets a random slant, rolled anew at every bounce.
 */
#include "enemies/bosses/JesterbeeEnemyAction.h"

#include <cmath>
#include <cstdio>

#include "combat/animation/ActionClips.h"
#include "combat/bounds/AreaBounds.h"
#include "combat/devices/Pupa.h"
#include "combat/feedback/CameraShakeController.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterMovement.h"
#include "combat/skills/CoolingDownSkill.h"
#include "combat/skills/SummonSkill.h"
#include "enemies/boss/Indicator.h"
#include "enemies/boss/IndicatorController.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "flow/GameManager.h"

namespace {
constexpr int kHivesClip = 4;  // the fifth basic-attack clip drops the hives
}

BossEnemyAction::DefeatEvents JesterbeeEnemyAction::GetDefeatEvents() const {
    return {AchievementEvent::DEFEAT_CHOWKAT_EASY, AchievementEvent::DEFEAT_CHOWKAT_HARD};
}

// Hard means a stageDifficulty of 2 or more; without a GameManager the bee plays the easier way.
bool JesterbeeEnemyAction::IsHard() {
    const GameManager* manager = GameManager::instance.get();
    return manager && manager->stageDifficulty > 1;
}

void JesterbeeEnemyAction::AddStart() {
    // Obstacle contacts reach the spin only through this subscription; without it the bee would
    // turn at the area's borders alone.
    if (CharacterMovement* m = movement())
        m->OnObstacleCollided.Add(
            [this](const engine::ContactPoint2D& contact) { OnObstacleCollided(contact); }, this,
            LifeToken());
    if (layPupa) Pupa::TrackLaying(*layPupa);
    BossEnemyAction::AddStart();
}

// --- Choice -----------------------------------------------------------------------------------

bool JesterbeeEnemyAction::CanUseSpecialAttack() {
    // One usable skill is enough, but the base class must agree as well.
    const bool any = (spinningAttack && spinningAttack->CanBeUsed()) || (layPupa && layPupa->CanBeUsed()) ||
                     (massHives && massHives->CanBeUsed());
    return any && BossEnemyAction::CanUseSpecialAttack();
}

// The target's distance plays no part: whenever a special can be used, the bee counts as in range.
bool JesterbeeEnemyAction::IsInSpecialAttackRange(Character* /*target*/) {
    return CanUseSpecialAttack();
}

// The order is a priority: with all three ready the spin wins, and the hives come only while the
// other two cannot be used. The special count is reduced before the choice, so it is spent even if
// no skill turns out to be ready.
void JesterbeeEnemyAction::StartSpecial() {
    ReduceSpecialAttackCount();
    if (spinningAttack && spinningAttack->CanBeUsed())
        StartSpinAttack();
    else if (layPupa && layPupa->CanBeUsed())
        StartCharge();
    else if (massHives && massHives->CanBeUsed())
        MassHives();
}

// --- Spin -------------------------------------------------------------------------------------

void JesterbeeEnemyAction::StartSpinAttack() {
    if (spinningAttack) spinningAttack->Activate();
    ResetEndSpecial(0, 2);
    HoldForSpecial();
    SetSuperArmor(2, 2, false);
    CharacterMovement* m = movement();
    // Clears the slant left by an earlier spin. An easy spin keeps this zero and flies level; a
    // hard one replaces it below.
    if (m) m->continuousMovementRotation = 0.0f;
    if (GameManager::instance && indicatorController) {
        if (IsHard()) {
            // The slant is rolled before the warning is made, so that the warning can be turned to
            // the very angle the bee will fly.
            const float angle = RandomizeSpinDirection();
            if (Indicator* warning = indicatorController->CreateIndicator(2);
                warning && !warning->behaviours.empty())
                warning->SetRotation(warning->GetCurrentBehaviour(), {0.0f, 0.0f, angle});
        } else {
            indicatorController->CreateIndicator(0);
            indicatorController->CreateIndicator(1);
        }
    }
    SetBounds();
    // The qualified call matters: a plain StartSpecial() would enter this class's override and
    // choose a skill again.
    CharacterAction::StartSpecial();
}

// Without an active area the old currentAreaBounds stays in place, but both border tests check
// areaBounds first and then report no bump.
void JesterbeeEnemyAction::SetBounds() {
    areaBounds = AreaBounds::GetActiveAreaBounds();
    if (areaBounds) currentAreaBounds = areaBounds->GetBounds();
}

// No flag is kept for the spin: a pending EndSpecial is its whole state, so bouncing stops as soon
// as that invoke fires or is cancelled.
bool JesterbeeEnemyAction::IsSpinning() const {
    return IsInvoking("EndSpecial");
}

// Stores the new slant in the movement and also returns it for the warning to use.
float JesterbeeEnemyAction::RandomizeSpinDirection() {
    const float angle = engine::Random::Range(-kMaxSlant, kMaxSlant);
    if (CharacterMovement* m = movement()) m->continuousMovementRotation = angle;
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", angle);
    engine::Log::Info("Jesterbee: " + name() + " spins at a slant of " + text + " degrees");
    return angle;
}

void JesterbeeEnemyAction::FixedUpdate() {
    CheckSpinningBounce();
}

// A side border flips the bee, while the top or bottom only changes the slant. If a new slant
// still points at the border the bee is touching, the next fixed step finds the same bump and
// rolls again.
void JesterbeeEnemyAction::CheckSpinningBounce() {
    if (!IsSpinning()) return;
    if (IsBumpingBorderX()) {
        if (Character* c = character()) c->Flip(!c->isFlipped);
    } else if (!IsBumpingBorderY()) {
        return;
    }
    if (IsHard()) RandomizeSpinDirection();
}

// Tests only the side the bee faces: the right edge when unflipped, the left when flipped. After a
// flip the opposite side is tested, so the bee does not turn back while still close to the border
// it just left.
bool JesterbeeEnemyAction::IsBumpingBorderX() const {
    const Character* c = character();
    const CharacterMovement* m = movement();
    if (!areaBounds || !c || !m || !m->boxCollider) return false;
    const engine::Bounds box = m->boxCollider->bounds();
    if (!c->isFlipped) return std::fabs(box.max().x - currentAreaBounds.max().x) <= kBorderMargin;
    return std::fabs(box.min().x - currentAreaBounds.min().x) <= kBorderMargin;
}

bool JesterbeeEnemyAction::IsBumpingBorderY() const {
    const CharacterMovement* m = movement();
    if (!areaBounds || !m || !m->boxCollider) return false;
    // Only the sign counts. A slant of 10 degrees gives about 0.17 and tests the top, -10 tests
    // the bottom, and a level spin bumps neither.
    const float dy = std::sin(m->continuousMovementRotation * engine::Mathf::Deg2Rad);
    const engine::Bounds box = m->boxCollider->bounds();
    if (dy > 0.0f) return std::fabs(box.max().y - currentAreaBounds.max().y) <= kBorderMargin;
    if (dy < 0.0f) return std::fabs(box.min().y - currentAreaBounds.min().y) < kBorderMargin;
    return false;
}

void JesterbeeEnemyAction::OnObstacleCollided(const engine::ContactPoint2D& contactPoint) {
    Character* c = character();
    if (!c || !IsSpinning()) return;
    // Contacts behind the bee are ignored, so touching the obstacle it has just turned away from
    // does not flip it again.
    if (!c->IsFacingDirection({contactPoint.point.x, contactPoint.point.y, 0.0f})) return;
    c->Flip(!c->isFlipped);
    if (IsHard()) RandomizeSpinDirection();
}

// --- Lay pupa ---------------------------------------------------------------------------------

void JesterbeeEnemyAction::StartCharge() {
    // The attack timer covers the wind-up first; ChargeAttack then sets it to the length of the
    // charge clip.
    const float windUp = layPupa ? layPupa->windUp : 0.0f;
    attackTimer = windUp;
    if (animationController) animationController->StartCharge();
    isCharging = true;
    SetSuperArmor(2, 2, false);
    // Dropping a pending call first leaves one EndCharge, timed from this charge.
    CancelInvoke("EndCharge");
    Invoke("EndCharge", windUp);
}

void JesterbeeEnemyAction::EndCharge() {
    // A charge already broken off by StopLaying must not go on to the attack.
    if (!isCharging) return;
    isCharging = false;
    if (animationController) animationController->EndCharge();
    ChargeAttack();
}

void JesterbeeEnemyAction::ChargeAttack() {
    attackTimer = actionClips ? engine::AnimationClip::LengthOf(actionClips->chargeAttackClip) : 0.0f;
    attackType = AttackType::CHARGE;
    if (animationController) animationController->TriggerChargeAttack();
}

// The skill is activated here and not when the charge starts, so a charge broken off during its
// wind-up has not used it.
void JesterbeeEnemyAction::LayPupa() {
    if (!layPupa) return;
    layPupa->Activate();
    engine::Log::Info("Jesterbee: " + name() + " lays its pupae");
}

// --- Mass hives -------------------------------------------------------------------------------

void JesterbeeEnemyAction::MassHives() {
    // Index 4 needs at least five clips. With fewer, no attack is played and t stays 0, so the
    // hives drop without a delay.
    const bool hasClip = actionClips && static_cast<int>(actionClips->mAttackClips.size()) > kHivesClip;
    const float t = hasClip ? actionClips->mAttackClips[kHivesClip].mLenght() : 0.0f;
    if (hasClip) {
        attackCounter = kHivesClip;
        BossEnemyAction::Attack();
        // The counter was borrowed to select the hives clip; putting it back to 0 lets ordinary
        // attacks begin from the first clip.
        attackCounter = 0;
    }
    SetSuperArmor(2, 2, false);
    CancelInvoke("DropHives");
    // The drop comes half a second before the clip ends: 1.8 s gives a delay of 1.3 s, and a clip
    // shorter than 0.5 s is clamped to 0.
    Invoke("DropHives", std::max(0.0f, t - 0.5f));
}

void JesterbeeEnemyAction::DropHives() {
    if (massHives) UseSkill(*massHives, true);
    CameraShakeController::TryShake();
    engine::Log::Info("Jesterbee: " + name() + " drops its hives");
}

// --- Flinch, knock-up, death ------------------------------------------------------------------

void JesterbeeEnemyAction::StopLaying() {
    // Ends the charge pose through the animation controller only. Calling this class's own
    // EndCharge while still charging would launch the charge attack instead.
    CancelInvoke("EndCharge");
    isCharging = false;
    if (animationController) animationController->EndCharge();
}

void JesterbeeEnemyAction::OnFlinch() {
    StopLaying();
    BossEnemyAction::OnFlinch();
}

void JesterbeeEnemyAction::OnKnockUp() {
    StopLaying();
    BossEnemyAction::OnKnockUp();
}

void JesterbeeEnemyAction::OnDeath() {
    // Once the bee is marked dead, a repeated call must not kill the remaining enemies again.
    if (isDead) return;
    // Its hit on each of them is their whole HP; the bee's own is already at zero.
    GameManager::KillAllEnemies();
    BossEnemyAction::OnDeath();
}

// --- Facade -----------------------------------------------------------------------------------

void JesterbeeEnemyAnimationController::LayPupa() {
    // With any other action, or none, the cast yields null and the call does nothing.
    if (auto* bee = dynamic_cast<JesterbeeEnemyAction*>(characterAction.get())) bee->LayPupa();
}

// The blast's root stays at this object's position and only its first child is raised: a height of
// 1.5 puts that child at local (0, 1.5, 0). Activation comes last, after both positions are set.
void JesterbeeEnemyAnimationController::CreateExplosion(float height) {
    if (!grenadeExplosion) return;
    engine::GameObject* blast = engine::Object::Instantiate(grenadeExplosion);
    if (!blast) return;
    blast->transform()->SetPosition(transform()->position());
    if (blast->transform()->childCount() > 0)
        blast->transform()->GetChild(0)->SetLocalPosition({0.0f, height, 0.0f});
    blast->SetActive(true);
}
