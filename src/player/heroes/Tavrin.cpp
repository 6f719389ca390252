/*
 * Runs the main hero's beam special and smoke punch. StartSpecial sets a fallback end long enough
 * for the clips plus the beam; when the clip's event reaches ActivateBloodBurst, the beam starts
 * and the fallback is moved to just after it. EndSpecial clears whatever fallback is left. The
 * charge attack throws the smoke, and the controller links clip events to these steps.
 */
#include "player/heroes/Tavrin.h"

#include <string>

#include "combat/devices/BloodBurst.h"
#include "combat/devices/SecondHandSmoke.h"
#include "combat/fighter/Character.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/util/Log.h"
#include "player/heroes/HeroAnimationEvents.h"

namespace {

// Past the beam's own end, so the beam ends the special whenever it runs.
constexpr float kFallbackMargin = 0.1f;

}  // namespace

float TavrinAction::GetSpecialAttackTotalDuration() const {
    float total = 0.0f;
    for (const engine::AnimationClip* clip : specialAttackClips)
        if (clip) total += clip->length;
    return total;
}

void TavrinAction::StartSpecial() {
    attackType = AttackType::SPECIAL;
    // Clips of 0.5 and 0.8 s with a 2 s beam give 3.3 s. Without a beam the clips alone count.
    attackTimer = GetSpecialAttackTotalDuration() + (bloodBurst ? bloodBurst->duration : 0.0f);
    CancelInvoke("EndSpecial");
    Invoke("EndSpecial", attackTimer);
    PlayerAction::StartSpecial();
}

// Without a beam or a fighter nothing changes, and the end set by StartSpecial stays in force.
void TavrinAction::ActivateBloodBurst() {
    BloodBurst* beam = bloodBurst.get();
    Character* self = character();
    if (!beam || !self) return;
    // The caster is set before the beam starts, so the beam has its owner from the outset.
    beam->casterCharacter = self;
    beam->StartBeam(transform()->position(), self->isFlipped ? Direction2D::LEFT : Direction2D::RIGHT);
    engine::Log::Info(std::string("Tavrin: the beam fires to the ") + (self->isFlipped ? "left" : "right") +
                      " for " + std::to_string(beam->duration) + " s");
    // The beam now owns the end: the fallback waits for it, however late the event came.
    CancelInvoke("EndSpecial");
    // For a 2 s beam the fallback comes 2.1 s from now, replacing the time counted from the
    // special's start, which a late event could have made too short.
    Invoke("EndSpecial", beam->duration + kFallbackMargin);
}

// The end can be reached before the fallback is due. Without the cancel, that leftover call would
// end the special again, perhaps a later one.
void TavrinAction::EndSpecial() {
    CancelInvoke("EndSpecial");
    PlayerAction::EndSpecial();
}

// The same smoke object is thrown again on each charge attack; no copy is made, unlike the mayor's
// punches. A hero without smoke still does the common attack.
void TavrinAction::ChargeAttack() {
    PlayerAction::ChargeAttack();
    SecondHandSmoke* smoke = secondHandSmoke.get();
    Character* self = character();
    if (!smoke || !self) return;
    smoke->throwerCharacter = self;
    ThrownObject::TryThrow(smoke->gameObject(), self->isFlipped ? Direction2D::LEFT : Direction2D::RIGHT,
                           self, self->hitBox.get());
}

// The effect belongs to the animation controller, so the action reaches it through a cast; with
// another kind of controller nothing happens.
void TavrinAction::CancelChargeEffect() {
    if (auto* anim = dynamic_cast<TavrinAnimationController*>(animationController.get()))
        anim->DisableChargeReadyEffect();
}

TavrinAction* TavrinAnimationController::tavrinAction() const {
    return dynamic_cast<TavrinAction*>(characterAction.get());
}

// This override is how the clip's event starts the beam. The cast gives null for another hero's
// action, and the event is then ignored.
void TavrinAnimationController::ActivateSpecial() {
    if (TavrinAction* action = tavrinAction()) action->ActivateBloodBurst();
}

void TavrinAnimationController::EnableChargeReadyEffect() {
    hero_events::SetEffect(chargeReadyEffect, true);
}

void TavrinAnimationController::DisableChargeReadyEffect() {
    hero_events::SetEffect(chargeReadyEffect, false);
}

void TavrinAnimationController::ActivateGrabAttack() {
    hero_events::ActivateGrabAttack(playerAction());
}

void TavrinAnimationController::ActivateItemAttack() {
    hero_events::ActivateItemAttack(playerAction());
}
