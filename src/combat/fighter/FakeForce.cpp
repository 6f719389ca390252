/*
 * Moves an object by activeForce once per physics step, lets gravity change that force, and clamps
 * and bounces the object when its local height falls below 0.
 */
#include "combat/fighter/FakeForce.h"

#include "core/settings/GlobalSettings.h"
#include "engine/core/Time.h"

void FakeForce::AddForce(engine::Vector2 force) {
    activeForce += force;
}

void FakeForce::Start() {
    activeForce += initialForce;
}

void FakeForce::FixedUpdate() {
    if (engine::Time::timeScale() <= 0.0f) return;
    Step(engine::Time::fixedDeltaTime());
}

void FakeForce::Step(float fixedDeltaTime) {
    engine::Transform* t = transform();
    if (t->localPosition().y > 0.0f || activeForce.y > 0.0f) {
        t->SetPosition(t->position() + engine::Vector3(activeForce));
        activeForce -= GlobalSettings::gravity() * fixedDeltaTime * weight;
    }
    engine::Vector3 local = t->localPosition();
    if (local.y < 0.0f) {
        t->SetLocalPosition({local.x, 0.0f, 0.0f});
        activeForce *= (1.0f - drag);
        // Drag has already shrunk both axes: with drag and bouncyness at 0.5, a landing force of
        // (0.2, -0.4) becomes (0.1, -0.2), then (0.1, 0.1).
        activeForce = {activeForce.x, -bouncyness * activeForce.y};
        if (activeForce.magnitude() < 0.01f) activeForce = engine::Vector2::zero();
    }
}
