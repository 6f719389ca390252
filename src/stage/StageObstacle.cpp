/*
 * Slides a struck prop and passes the blow on to what it meets. While the prop rests, the
 * collision callbacks gather the hit boxes touching it; a hit then sets velocity and power and
 * strikes those neighbours at once, since contacts already made raise no new enter callback. If
 * none of them counts as struck, FixedUpdate drives the body and slows it until it falls to
 * stoppingSpeed or a collision ends the slide.
 */
#include "stage/StageObstacle.h"

#include <algorithm>

#include "combat/bounds/AreaBounds.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterAction.h"
#include "combat/props/Breakable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

HitBox::HitResult StageObstacle::ReceiveDamage(const HitProperties& hit) {
    const engine::Vector3 position = transform()->position();
    const engine::Transform* source = hit.sourceTransform.get();
    const engine::Vector3 from = source ? source->position() : position;
    // Normalizing drops the distance to the hitter, so the launch speed is forceMultiplier however
    // close the blow came from.
    velocity = (position - from).xy().normalized() * forceMultiplier;
    isActive = true;
    power = 2 * hit.damage.damage;
    bool struck = false;
    // Strikes run other objects' code, which may change collidedHitboxes, so the loop walks a
    // copy.
    const std::vector<engine::Ref<HitBox>> touching = collidedHitboxes;
    for (const engine::Ref<HitBox>& other : touching)
        if (other && DoDamage(other.get())) struck = true;
    // The blow was spent on a neighbour, so this obstacle stays where it is.
    if (struck) Stop();
    bool flipped = false;
    const float width = boxCollider ? boxCollider->size().x : 0.0f;
    const engine::Vector3 at = Breakable::SideHitPosition(position, width, from, &flipped);
    ShowOnHitEffect(hit.onHitEffect, at, flipped, false);
    return {};
}

void StageObstacle::SetForce(engine::Vector2 newVelocity, int newPower) {
    velocity = newVelocity;
    power = newPower;
    isActive = true;
}

void StageObstacle::SetHitProperties() {
    hitProperties.Init();
    hitProperties.damage.damage = power;
    hitProperties.sourceTransform = transform();
}

// Half the collider's width comes off each side: in an area from -10 to 10, an obstacle 2 wide
// moving right is bounded from x = 9. Without sideways velocity the answer is false.
bool StageObstacle::IsDirectionBounded() const {
    AreaBounds* area = AreaBounds::GetActiveAreaBounds();
    if (!area || !area->bounds) return false;
    const engine::Bounds box = area->bounds->bounds();
    const float half = boxCollider ? boxCollider->size().x / 2.0f : 0.0f;
    const float x = transform()->position().x;
    return (velocity.x > 0.0f && x >= box.max().x - half) || (velocity.x < 0.0f && x <= box.min().x + half);
}

void StageObstacle::Slow() {
    velocity = velocity * 0.5f;
    if (velocity.magnitude() <= stoppingSpeed) Stop();
}

// Clearing isActive also makes new contacts be gathered again instead of struck. The body must be
// zeroed here, because FixedUpdate sets its velocity only during a slide.
void StageObstacle::Stop() {
    isActive = false;
    velocity = {};
    if (rb) rb->SetVelocity({});
}

bool StageObstacle::DoDamage(HitBox* hitBox) {
    if (!hitBox || hitBox == this) return false;
    // Points from the target back to this obstacle, so a target ahead gives a negative dot
    // product: sliding at (2, 0) with the target one unit to the right gives -2. A pushed obstacle
    // moves away from its pusher, which therefore fails this test and is not struck back.
    const engine::Vector2 toMe = (transform()->position() - hitBox->transform()->position()).xy();
    // Only what lies ahead of the slide is struck.
    if (engine::Vector2::Dot(velocity, toMe) >= 0.0f) return false;
    if (Character* target = hitBox->character.get()) {
        hitProperties.damage.damage = power;
        // A fighter can take the damage and still yield false when there is no knock-up curve;
        // ReceiveDamage then lets the slide go on.
        if (!hitBox->ReceiveDamage(hitProperties).isHit || !knockUpCurve.data) return false;
        if (target->action) target->action->KnockUp(knockUpCurve);
        return true;
    }
    if (auto* other = dynamic_cast<StageObstacle*>(hitBox)) {
        HitProperties push;
        push.Init();
        // The receiver doubles this again in ReceiveDamage: power 20 sends damage 10, and the next
        // obstacle slides with power 20.
        push.damage.damage = power / 2;
        push.sourceTransform = transform();
        other->ReceiveDamage(push);
        return true;
    }
    return false;
}

void StageObstacle::Awake() {
    HitBox::Awake();
    if (!rb) rb = GetComponent<engine::Rigidbody2D>();
    if (!boxCollider) boxCollider = GetComponent<engine::BoxCollider2D>();
}

void StageObstacle::Start() {
    const engine::Vector2 clamped =
        AreaBounds::ClampToBounds(transform()->position().xy(), boxCollider.get(), false);
    transform()->SetPosition(engine::Vector3(clamped.x, clamped.y, transform()->position().z));
    lastPosition = transform()->position();
    SetHitProperties();
}

void StageObstacle::FixedUpdate() {
    if (isActive) {
        if (rb) rb->SetVelocity(velocity);
        const float speed = rb ? rb->velocity().magnitude() : velocity.magnitude();
        if (speed > stoppingSpeed) {
            // With the default values a speed of 2 drops to 1.8, then 1.62, and the seventh step
            // brings it to about 0.96, which stops the slide.
            velocity = engine::Vector2::Lerp(velocity, engine::Vector2::zero(), deceleration);
            if (velocity.magnitude() <= stoppingSpeed) Stop();
        } else {
            Stop();
        }
    }
    const engine::Vector3 position = transform()->position();
    if (clampToPlayArea && position != lastPosition) {
        const engine::Vector2 clamped =
            AreaBounds::ClampToBounds(position.xy(), boxCollider.get(), clampToPlayAreaX);
        // Height is held inside the area, but x is kept free unless clampToPlayAreaX is set, so an
        // obstacle can be pushed out past the sides.
        const engine::Vector3 kept(clampToPlayAreaX ? clamped.x : position.x, clamped.y, position.z);
        transform()->SetPosition(kept);
        lastPosition = kept;
    }
}

void StageObstacle::OnCollisionEnter2D(engine::Collision2D& collision) {
    HitBox* other = collision.gameObject ? collision.gameObject->GetComponentInChildren<HitBox>() : nullptr;
    // The duplicate check matters because a hit box listed twice would be struck twice by one
    // blow.
    if (!isActive) {
        if (other && std::none_of(collidedHitboxes.begin(), collidedHitboxes.end(),
                                  [other](const engine::Ref<HitBox>& h) { return h.get() == other; }))
            collidedHitboxes.emplace_back(other);
        return;
    }
    if (other) DoDamage(other);
    // Any contact ends the slide, even one whose strike did not count.
    Stop();
}

void StageObstacle::OnCollisionExit2D(engine::Collision2D& collision) {
    HitBox* other = collision.gameObject ? collision.gameObject->GetComponentInChildren<HitBox>() : nullptr;
    std::erase_if(collidedHitboxes, [other](const engine::Ref<HitBox>& h) { return !h || h.get() == other; });
}

void ObstacleDestroyer::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other) return;
    if (other->gameObject()->GetComponent<StageObstacle>()) engine::Object::Destroy(other->gameObject());
}
