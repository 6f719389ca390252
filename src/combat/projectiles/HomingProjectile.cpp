/*
 * Steers a shot toward a point at constant speed. Each frame turns the heading angle and derives
 * the direction from it; the physics step turns that direction into velocity. Launch sets angle
 * and direction together so the two agree from the start.
 */
#include "combat/projectiles/HomingProjectile.h"

#include "core/rules/VectorRotationHelper.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"

void HomingProjectile::Start() {
    if (!rb) rb = GetComponent<engine::Rigidbody2D>();
    OnStart();
}

void HomingProjectile::OnStart() {
    Launch({1.0f, 0.0f});
}

void HomingProjectile::Launch(engine::Vector2 initialDirection) {
    direction = initialDirection;
    currentAngle = VectorRotationHelper::GetRotationUnsigned(initialDirection);
}

void HomingProjectile::RotateToTarget() {
    const engine::Vector2 toTarget = targetPosition - transform()->position().xy();
    const float targetAngle = VectorRotationHelper::GetRotationUnsigned(toTarget);
    // The turn is scaled by frame time: at 30 degrees per second, a 0.02 second frame turns at
    // most 0.6 degrees.
    currentAngle = VectorRotationHelper::MoveTowards(VectorRotationHelper::ToUnsigned(currentAngle),
                                                     targetAngle, rotationSpeed * engine::Time::deltaTime());
    direction = VectorRotationHelper::GetDirection(currentAngle);
}

void HomingProjectile::Update() {
    RotateToTarget();
}

void HomingProjectile::FixedUpdate() {
    if (rb) rb->SetVelocity(direction.normalized() * speed);
}
