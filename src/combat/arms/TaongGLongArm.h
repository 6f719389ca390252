#pragma once
#include <functional>
#include <string>
#include <vector>

#include "combat/arms/Grapple.h"

namespace engine {
class BoxCollider2D;
class Collider2D;
}  // namespace engine

class AttackHitValues;
class CharacterAction;
class HitBox;

// The mud giant's long arm: catches the first fighter its fist touches and drags it back to
// the owner; it deals no damage. A boss's arm reaches at most 10 units and never past the fight
// area's edge.
class TaongGLongArm : public Grapple {
public:
    struct DragHitbox {
        engine::Vector3 offset;  // the caught body's position minus the fist's at the catch
        HitBox* hitBox = nullptr;
    };

    engine::Ref<CharacterAction> action;            // the owner's
    engine::Ref<engine::BoxCollider2D> collider2D;  // clamps the boss's reach to the area
    const AttackHitValues* fistHitValues = nullptr;
    float onMaxDelay = 0.5f;
    std::vector<std::string> hitTags;
    std::vector<DragHitbox> dragHitboxes;
    std::vector<engine::Collider2D*> collider2DNonAlloc;  // 20 slots, made when the arm first runs
    // The owner is the boss (its reach is clamped); the hero's arm keeps maxLength as set.
    bool isBossArm = false;
    // The owner's charge end (the boss's or the hero's EndLongArm), run when the arm is back.
    std::function<void()> onEndLongArm;

    void Expand(engine::Vector2 direction, float expandSpeed) override;
    void CheckHit() override;
    void OnMaxLength() override;
    void OnMinLength() override;
    void DelayedOnMax();

    KLONDERS_METHODS(TaongGLongArm, Grapple, {"DelayedOnMax", &TaongGLongArm::DelayedOnMax})

private:
    std::vector<HitBox*> slots_;
};
