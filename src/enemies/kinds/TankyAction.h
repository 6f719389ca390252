#pragma once
#include "enemies/EnemyAction.h"

// The sturdy brute: its swings hit friend and foe and knock them up (the bee boss excepted);
// through its opening sturdy phase it does not turn, and when the phase ends its fragment
// armour goes.
class TankyAction : public EnemyAction {
public:
    BezeirCurve knockUpCurve;     // the arc of its victims
    float sturdyDuration = 0.0f;  // time left in the opening sturdy phase

    void StartSpecial() override;
    void OnFlinch() override;
    void OnKnockUp() override;
    void Down(bool isAbsolute) override;
    void FaceTransform(engine::Transform* target) override;
    bool CanBeGrabbed() override;
    void DoAttack(const AttackHitValues* attackHitValues) override;
    HitBox::HitResult TryHit(HitBox* hitBox, const AttackHitValues* attackHitValues,
                             const HitBox::HitProperties& hitProperties) override;
    void Update() override;

private:
    void CancelPendingSpecial();
};
