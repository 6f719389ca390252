/*
 * Runs the bee's special as a timed sprint and lays pupae when its animation events ask for them.
 * StartSpecial raises the running speed and sets burstDuration, which doubles as the flag the
 * Can... overrides read to block other moves. EndSpecial, due after that same time, clears the
 * flag and restores the speed. The controller at the end passes clip events on to the action or to
 * the shared hero_events.
 */
#include "player/heroes/Jesterbee.h"

#include "combat/bounds/AreaBounds.h"
#include "combat/devices/Pupa.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterMovement.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/util/Log.h"
#include "player/heroes/HeroAnimationEvents.h"

void JesterbeeAction::StartSpecial() {
    // With a normal speed of 5 and a run speed of 9, a second start during the run would otherwise
    // save 9, and the bee would stay fast after the end.
    if (CharacterMovement* m = movement()) {
        // A run already on keeps the speed it started from.
        if (burstDuration <= 0.0f) originalRunningSpeed = m->runningSpeed;
        m->runningSpeed = specialAttackMovementData.speed;
    }
    // Has to follow the speed check above, which reads the old value to tell whether a run is on.
    burstDuration = mClipSpecialAttack.GetModifiedLength();
    // Drops the end still due from an earlier start, which would cut the new run short.
    CancelInvoke("EndSpecial");
    Invoke("EndSpecial", burstDuration);
    attackType = AttackType::SPECIAL;
    // The attack timer takes just the first clip, while the run and the invulnerability last for
    // all of them.
    attackTimer = mClipSpecialAttack.GetModifiedLength(0, 1);
    SetInvulnerableTimer(burstDuration);
    PlayerAction::StartSpecial();
}

void JesterbeeAction::EndSpecial() {
    burstDuration = 0.0f;
    if (CharacterMovement* m = movement()) m->runningSpeed = originalRunningSpeed;
    PlayerAction::EndSpecial();
}

void JesterbeeAction::LayPupa() {
    if (!pupa) return;
    engine::GameObject* laid = engine::Object::Instantiate(pupa);
    if (!laid) return;
    laid->transform()->SetPosition(transform()->position() + engine::Vector3{0.0f, -0.05f, 0.0f});
    // The owner is set before the pupa is switched on, so it is known from its first active
    // moment. The search takes in inactive children, since the copy is activated later.
    if (auto* egg = laid->GetComponentInChildren<Pupa>(true)) egg->parentCharacter = character();
    laid->SetActive(true);
    if (AreaBounds* area = AreaBounds::GetActiveAreaBounds())
        laid->transform()->SetParent(area->transform(), true);
    engine::Log::Info("Jesterbee: a pupa is laid");
}

JesterbeeAction* JesterbeeAnimationController::jesterbeeAction() const {
    return dynamic_cast<JesterbeeAction*>(characterAction.get());
}

void JesterbeeAnimationController::ChargeReady() {
    hero_events::ChargeReady(playerAction());
}

void JesterbeeAnimationController::EnableChargeReadyEffect() {
    hero_events::SetEffect(chargeReadyEffect, true);
}

void JesterbeeAnimationController::DisableChargeReadyEffect() {
    hero_events::SetEffect(chargeReadyEffect, false);
}

void JesterbeeAnimationController::LayPupa() {
    if (JesterbeeAction* a = jesterbeeAction()) a->LayPupa();
}

// The root goes to the fighter, or to this controller when there is none, and height lifts just
// the first child: 1.5 puts that child 1.5 above the root in local units. The copy is destroyed
// after one second.
void JesterbeeAnimationController::CreateExplosion(float height) {
    if (!grenadeExplosion) return;
    Character* self = FighterOf();
    engine::GameObject* blast = engine::Object::Instantiate(grenadeExplosion.get());
    blast->transform()->SetPosition(self ? self->transform()->position() : transform()->position());
    if (blast->transform()->childCount() > 0)
        blast->transform()->GetChild(0)->SetLocalPosition({0.0f, height, 0.0f});
    blast->SetActive(true);
    engine::Object::Destroy(blast, 1.0f);
}
