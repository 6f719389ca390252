/*
 * Places a thrown object beside its thrower at each reset, and at the end destroys it if
 * destroyOnEnd asks for that.
 */
#include "combat/devices/SecondHandSmoke.h"

#include "combat/fighter/Character.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/util/Random.h"

void SecondHandSmoke::ResetValues() {
    ThrownObject::ResetValues();
    SetStartPosition();
    SetFlipScale();
    // Switched on last, so that it is already placed and turned when it appears.
    gameObject()->SetActive(true);
}

void SecondHandSmoke::SetStartPosition() {
    engine::Vector2 offset = spawnOffset;
    if (randomSpawnOffset) {
        offset.x = engine::Random::Range(spawnOffset.x, spawnMaxOffset.x);
        offset.y = engine::Random::Range(spawnOffset.y, spawnMaxOffset.y);
    }
    Character* thrower = throwerCharacter.get();
    if (!thrower) return;
    // Mirroring follows the random draw: an x drawn between 1 and 2 ends up between -1 and -2 for
    // a flipped thrower.
    if (thrower->isFlipped) offset.x = -offset.x;
    const engine::Vector3 from = thrower->transform()->position();
    transform()->SetPosition({from.x + offset.x, from.y + offset.y, from.z});
}

void SecondHandSmoke::Hide() {
    gameObject()->SetActive(false);
    SetEnabled(false);
    if (destroyOnEnd) Destroy(gameObject());
}

void SecondHandSmoke::OnEnd() {
    ThrownObject::OnEnd();
    if (destroyOnEnd) Destroy(gameObject());
}
