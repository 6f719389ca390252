/*
 * Times the mayor's special and throws its smoke punches. StartSpecial schedules the end, and
 * while the clips play their CreatePunch events reach InstantiatePunch, which copies a punch
 * template and throws it the way the mayor faces. The swap-in comes from RunningSwapInAction.
 */
#include "player/heroes/Mayor.h"

#include <string>

#include "combat/devices/SecondHandSmoke.h"
#include "combat/fighter/Character.h"
#include "engine/core/GameObject.h"
#include "engine/util/Log.h"
#include "player/heroes/HeroAnimationEvents.h"

// With clips of 0.4, 0.6 and 0.5 s the special ends at 1.0 s while the attack timer runs to 1.5 s,
// so the third clip plays out after the end.
void MayorAction::StartSpecial() {
    attackType = AttackType::SPECIAL;
    attackTimer = mClipSpecialAttack.GetModifiedLength(0, 3);
    CancelInvoke("EndSpecial");
    Invoke("EndSpecial", mClipSpecialAttack.GetModifiedLength(0, 2));
    PlayerAction::StartSpecial();
}

void MayorAction::InstantiatePunch(MayorPunchType punchType) {
    // The type comes as a plain int from a clip event. A negative one turns into a huge unsigned
    // index, so the single size check below rejects it too.
    const auto index = static_cast<std::size_t>(punchType);
    Character* self = character();
    if (index >= punches.size() || !punches[index]) {
        engine::Log::Warning("Mayor: no punch of type " + std::to_string(static_cast<int>(punchType)));
        return;
    }
    if (!self) return;
    engine::GameObject* punch = engine::Object::Instantiate(punches[index]);
    if (!punch) return;
    // The thrower is set before the throw, so the smoke knows its owner when it starts to fly.
    if (auto* smoke = punch->GetComponentInChildren<SecondHandSmoke>(true)) smoke->throwerCharacter = self;
    ThrownObject::TryThrow(punch, self->isFlipped ? Direction2D::LEFT : Direction2D::RIGHT, self,
                           self->hitBox.get());
    engine::Log::Info(std::string("Mayor: a ") + (punchType == MayorPunchType::RED_PUNCH ? "red" : "blue") +
                      " punch flies");
}

MayorAction* MayorAnimationController::mayorAction() const {
    return dynamic_cast<MayorAction*>(characterAction.get());
}

void MayorAnimationController::ChargeReady() {
    hero_events::ChargeReady(playerAction());
}

void MayorAnimationController::ActivateGrabAttack() {
    hero_events::ActivateGrabAttack(playerAction());
}

void MayorAnimationController::ActivateItemAttack() {
    hero_events::ActivateItemAttack(playerAction());
}

void MayorAnimationController::CreatePunch(int punchType) {
    if (MayorAction* a = mayorAction()) a->InstantiatePunch(static_cast<MayorPunchType>(punchType));
}
