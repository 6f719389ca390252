#pragma once
#include <vector>

#include "combat/hits/HitBox.h"
#include "core/rules/BezeirCurve.h"
#include "engine/core/Ref.h"
#include "engine/util/Math.h"

namespace engine {
class BoxCollider2D;
class Collision2D;
class Rigidbody2D;
}  // namespace engine

// A pushable prop: struck, it slides away from the hitter at forceMultiplier with power 2 x the
// hit's damage, slowing by `deceleration` a physics step, and strikes what lies ahead of it: a
// fighter takes `power` (and a knock-up with a curve), another obstacle is pushed on with half the
// power. It reports no hit of its own, so it never counts as a target struck.
class StageObstacle : public HitBox {
public:
    engine::Vector2 velocity;
    int power = 0;
    bool isActive = false;  // sliding
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::BoxCollider2D> boxCollider;
    BezeirCurve knockUpCurve;  // optional
    float forceMultiplier = 2.0f;
    float deceleration = 0.1f;  // share of the velocity lost a physics step
    float stoppingSpeed = 1.0f;
    bool clampToPlayArea = true;
    bool clampToPlayAreaX = false;
    std::vector<engine::Ref<HitBox>> collidedHitboxes;  // touching it while it rests
    engine::Vector3 lastPosition;
    HitProperties hitProperties;

    HitResult ReceiveDamage(const HitProperties& hitProperties) override;
    void SetForce(engine::Vector2 newVelocity, int newPower);
    void SetHitProperties();
    // Sliding into the side of the play area it is already against.
    bool IsDirectionBounded() const;
    void Slow();
    void Stop();
    // A strike on what lies ahead; whether it counts.
    bool DoDamage(HitBox* hitBox);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(engine::Collision2D& collision) override;
    void OnCollisionExit2D(engine::Collision2D& collision) override;
};

// Destroys every obstacle pushed into its trigger (out of the play area).
class ObstacleDestroyer : public engine::Component {
public:
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};
