/*
 * Small helpers for animation events shared between heroes; each accepts a null effect or action
 * and then does nothing, so callers need no check of their own.
 */
#include "player/heroes/HeroAnimationEvents.h"

#include "engine/core/GameObject.h"
#include "player/PlayerAction.h"

namespace hero_events {

void SetEffect(const engine::Ref<engine::GameObject>& effect, bool on) {
    if (effect) effect->SetActive(on);
}

void ChargeReady(PlayerAction* action) {
    if (action) action->isChargeReady = true;
}

void ActivateGrabAttack(PlayerAction* action) {
    if (action) action->DoGrabAttack();
}

void ActivateItemAttack(PlayerAction* action) {
    if (action) action->DoItemAttack();
}

}  // namespace hero_events
