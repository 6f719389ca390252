#pragma once
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/util/Math.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
class Transform;
}  // namespace engine

class AttackHitValues;
class CharacterAction;
class HitBox;

// An extendable arm: a chain and a fist that grow from the owner along a direction at a set
// speed up to maxLength, wait, and shrink back to minLength, where the arm hides. Each arm is
// an object of its own under its owner and runs once a frame while active.
class Grapple : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> chain;     // stretched along the arm
    engine::Ref<engine::Transform> hookTransform;  // the fist
    float chainBaseLength = 0.5f;                  // the length at which the chain has scale 1
    float minLength = 0.0f;
    float maxLength = 5.0f;
    float length = 0.0f;
    float speed = 0.0f;
    bool isExpanding = true;
    bool isActive = false;
    engine::Vector2 targetPoint;  // the direction last given

    // Along the angle in degrees.
    virtual void Expand(float angle, float expandSpeed);
    // Along a direction (not a place).
    virtual void Expand(engine::Vector2 direction, float expandSpeed);
    // Along the present direction.
    virtual void Expand(float expandSpeed);
    virtual void Contract(float contractSpeed);
    virtual void CheckHit() {}
    virtual void OnMaxLength();
    virtual void OnMinLength();

    void SetArrowDirection(engine::Vector2 point);
    void SetArrowLength();

    void Update() override;

protected:
    // The owner's facing: the fighter on the arm's parent chain.
    bool OwnerFacesLeft() const;
    // The fist's area from the owner's facing, blocking bodies included and unhittable ones
    // not, the owner's own hit box skipped, kept when tagged: the arm's own buffers, made on the
    // first call (20 slots each); nothing allocates after that.
    std::span<HitBox*> QueryFist(CharacterAction* owner, const AttackHitValues* values,
                                 const std::vector<std::string>& tags,
                                 std::vector<engine::Collider2D*>& colliders, std::vector<HitBox*>& slots);
};
