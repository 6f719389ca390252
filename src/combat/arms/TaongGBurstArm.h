#pragma once
#include <string>
#include <vector>

#include "combat/arms/Grapple.h"

namespace engine {
class Collider2D;
}

class AttackHitValues;
class CharacterAction;
class HitBox;

// A burst fist: strikes every body it touches, each once per throw.
class TaongGBurstArm : public Grapple {
public:
    engine::Ref<CharacterAction> action;  // the owner's
    const AttackHitValues* fistHitValues = nullptr;
    float onMaxDelay = 0.5f;
    std::vector<std::string> hitTags;
    std::vector<HitBox*> previousHits;                    // struck by this throw
    std::vector<engine::Collider2D*> collider2DNonAlloc;  // 20 slots, made when the arm first runs

    void Expand(float angle, float expandSpeed) override;
    void Expand(engine::Vector2 direction, float expandSpeed) override;
    void Expand(float expandSpeed) override;
    void CheckHit() override;
    void OnMaxLength() override;
    void DelayedOnMax();

    KLONDERS_METHODS(TaongGBurstArm, Grapple, {"DelayedOnMax", &TaongGBurstArm::DelayedOnMax})

private:
    std::vector<HitBox*> slots_;
};

// A set of burst fists fired together: all along their own directions, or each idle one along
// the next given angle.
class TaongGBurstController : public engine::Component {
public:
    std::vector<engine::Ref<TaongGBurstArm>> arms;
    float armSpeed = 10.0f;

    void Burst();
    // Angles left over when too few fists are idle are dropped.
    void Burst(const std::vector<float>& rotations);
    void Disable();
};
