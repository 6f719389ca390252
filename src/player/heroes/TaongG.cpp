/*
 * Drives the mud giant's two arm attacks. The special schedules a ShowBurstArms call for each
 * burst time, and the charge attack sends out the long arm, whose callback ends the charge through
 * EndLongArm. OnBeingHit withdraws the arm and drops bursts still pending. The controller passes
 * clip events to the action and spawns short-lived uppercut effects.
 */
#include "player/heroes/TaongG.h"

#include "combat/arms/TaongGBurstArm.h"
#include "combat/arms/TaongGLongArm.h"
#include "combat/fighter/Character.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/util/Log.h"
#include "player/heroes/HeroAnimationEvents.h"

void TaongGAction::StartSpecial() {
    attackType = AttackType::SPECIAL;
    attackTimer = specialAttackAnimation.GetModifiedLength();
    // Clears what an earlier special left pending, then queues one call per entry: times of 0.3
    // and 0.7 give two bursts. Cancelling inside the loop would leave just the last.
    CancelInvoke("ShowBurstArms");
    for (float t : burstTimes) Invoke("ShowBurstArms", t);
    CancelInvoke("EndSpecial");
    // Ending the special does not cancel the bursts, so a time later than the first two clips
    // still fires.
    Invoke("EndSpecial", specialAttackAnimation.GetModifiedLength(0, 2));
    PlayerAction::StartSpecial();
}

void TaongGAction::ShowBurstArms() {
    if (!burstController) return;
    burstController->Burst();
    engine::Log::Info("TaongG: the fists burst out");
}

void TaongGAction::ExpandLongArm() {
    if (!longArm) return;
    // The arm hangs under the body, which the facing mirrors: its right axis points ahead.
    const engine::Vector3 right = transform()->right();
    longArm->Expand(engine::Vector2{right.x, right.y}, longArmSpeed);
}

// The callback captures this hero's pointer and is set once, when the hero wakes. An arm assigned
// to longArm later would not report back, and its charge would not end this way.
void TaongGAction::Awake() {
    // Set here rather than on the template: each copy's arm reports to its own hero.
    if (TaongGLongArm* arm = longArm.get()) arm->onEndLongArm = [this] { EndLongArm(); };
}

void TaongGAction::EndLongArm() {
    EndCharge();
}

// The common hit handling runs first. EndLongArm is not called from here, so the arm's own
// callback is not what ends the charge on a hit.
void TaongGAction::OnBeingHit(engine::Transform* source, const OnHitEffect* onHitEffect) {
    PlayerAction::OnBeingHit(source, onHitEffect);
    if (TaongGLongArm* arm = longArm.get()) {
        arm->isActive = false;
        arm->gameObject()->SetActive(false);
    }
    CancelInvoke("ShowBurstArms");
}

TaongGAction* TaongGAnimationController::taongGAction() const {
    return dynamic_cast<TaongGAction*>(characterAction.get());
}

void TaongGAnimationController::ChargeReady() {
    hero_events::ChargeReady(playerAction());
}

void TaongGAnimationController::ExpandLongArm() {
    if (TaongGAction* a = taongGAction()) a->ExpandLongArm();
}

void TaongGAnimationController::ShowBurstArms() {
    if (TaongGAction* a = taongGAction()) a->ShowBurstArms();
}

namespace {

// A copy of the effect where it stands, switched on.
void SpawnAt(const engine::Ref<engine::GameObject>& effect) {
    if (!effect) return;
    engine::GameObject* copy = engine::Object::Instantiate(effect.get());
    // The copy is given the effect's world position and rotation, so it stays where the uppercut
    // was struck while the fighter moves on. Repeated events make separate copies, and each goes
    // after a second.
    copy->transform()->SetPositionAndRotation(effect->transform()->position(),
                                              effect->transform()->rotation());
    copy->SetActive(true);
    engine::Object::Destroy(copy, 1.0f);
}

}  // namespace

void TaongGAnimationController::EnableUppercut1() {
    SpawnAt(uppercut1);
}

void TaongGAnimationController::EnableUppercut2() {
    SpawnAt(uppercut2);
}
