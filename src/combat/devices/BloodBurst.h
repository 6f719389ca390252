#pragma once
#include <string>
#include <vector>

#include "combat/hits/AttackHitValues.h"
#include "core/rules/Direction2D.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/util/Math.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
class Transform;
}  // namespace engine

class Character;

// A growing beam: from its origin its body stretches along its direction at beamGrowth a second
// for `duration` seconds, pulsing back to maxXLenght whenever it passes maxXLenght +
// resetXLength; then it ends the caster's special and retracts toward its head until it is gone.
// Its own clip calls DetectCollision, one damage tick over the whole body, with the caster's hit
// values and buffers. Tavrin fires it and the robot boss's chest laser is one; each holder keeps
// one beam and starts it again for every special.
//
// The beam object is switched off while idle; beamSprite is a child whose sprite's pivot is on its
// left edge, so the sprite's width is the beam's length.
class BloodBurst : public engine::Component {
public:
    engine::Ref<Character> casterCharacter;
    engine::Ref<engine::SpriteRenderer> beamSprite;
    engine::Ref<engine::Transform> beamHead;
    engine::Ref<engine::Transform> beamRing;
    // Its size and offset are rewritten before every tick from the body's length.
    AttackHitValues attackHitValues;
    std::vector<std::string> hitTags;  // not read: the tick hits what any attack may hit
    engine::Vector2 beamGrowth{1.0f, 0.0f};
    float maxXLenght = 20.0f;
    float resetXLength = 5.0f;
    float duration = 5.0f;
    Direction2D beamDirection = Direction2D::RIGHT;
    bool isGrowing = true;
    bool destroyOnDisable = false;
    engine::Vector3 ringInitialOffset;
    float timeToLive = 0.0f;
    std::vector<engine::Collider2D*> collider2DNonAlloc;  // made at Awake; the ticks use the caster's

    // Grows from startPosition along direction (LEFT, or RIGHT for anything else) for `duration`.
    void StartBeam(engine::Vector3 startPosition, Direction2D direction);
    // Stops the growth and ends the caster's special; the body then retracts. Only while growing.
    void EndBeam();
    // One damage tick; nothing while the beam is switched off.
    void DetectCollision();
    bool IsBeamFlipped() const { return beamDirection == Direction2D::LEFT; }
    float Length() const;

    void Awake() override;
    void Update() override;

    KLONDERS_METHODS(BloodBurst, engine::Component, {"DetectCollision", &BloodBurst::DetectCollision})

private:
    void Grow(float dt);
    void Retract(float dt);
    void SetLength(float length);
};
