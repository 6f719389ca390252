/*
 * Limits when an enemy is held inside the battle area and drives its off-screen marker. Start
 * creates the marker, LateUpdate places or hides it each frame, and disabling or destroying the
 * enemy hides or removes it.
 */
#include "enemies/EnemyBoundsController.h"

#include "combat/fighter/CharacterAction.h"
#include "combat/fighter/CharacterMovement.h"
#include "enemies/Enemy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "ui/effects/EffectQuality.h"

void EnemyBoundsController::ClampToArea() {
    Enemy* e = enemy.get();
    CharacterAction* a = e ? e->action.get() : nullptr;
    if (!a || a->isDead) return;
    const bool airborne = e->movement && e->movement->isAirborne();
    if (airborne || a->isDown()) CharacterBoundsController::ClampToArea();
}

void EnemyBoundsController::Start() {
    // The quality level is read once, so a later change neither adds nor removes a marker.
    if (EffectQuality::level > 1) indicator = ScreenIndicator::Create(this);
}

void EnemyBoundsController::LateUpdate() {
    CharacterBoundsController::LateUpdate();
    ScreenIndicator* marker = indicator.get();
    // Without a marker isOffscreen is not updated and keeps its initial false.
    if (!marker) return;
    const engine::Vector3 at = transform()->position();
    isOffscreen = marker->IsOutOfView({at.x, at.y});
    if (isOffscreen) {
        const engine::Vector3 target = at + indicatorOffset;
        marker->PointAt({target.x, target.y});
    } else {
        marker->Hide();
    }
}

void EnemyBoundsController::OnDisable() {
    // LateUpdate no longer runs once disabled, so a visible marker would stay frozen on the
    // screen.
    if (ScreenIndicator* marker = indicator.get()) marker->Hide();
}

// The indicator lives on the battle screen, not under the enemy: it goes with it.
void EnemyBoundsController::OnDestroy() {
    if (engine::Component* c = indicator.component()) engine::Object::Destroy(c->gameObject());
}
