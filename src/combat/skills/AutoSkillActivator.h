#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CoolingDownSkill;

// Fires a skill by itself now and then: first after initialDelay, then every
// [minActivationTime, maxActivationTime] seconds, whenever the skill may be used and isActive is
// set; with hasBlackMask the play area dims for maskDuration at each use. Found switched off when
// its call comes, it stops for good: switching it on again does not restart the chain.
class AutoSkillActivator : public engine::Component {
public:
    static constexpr float kMaskOpacity = 0.83f;

    engine::Ref<CoolingDownSkill> skill;
    float initialDelay = 0.0f;
    float minActivationTime = 1.0f;
    float maxActivationTime = 1.0f;
    bool isActive = true;
    bool hasBlackMask = false;
    float maskDuration = 0.0f;

    void Start() override;
    void AutoActivate();
    // The dimmer at 0.83 for `duration` seconds (animation events).
    void CreateBlackMask(float duration);

    KLONDERS_METHODS(AutoSkillActivator, engine::Component,
                     {"AutoActivate", &AutoSkillActivator::AutoActivate},
                     {"CreateBlackMask", &AutoSkillActivator::CreateBlackMask})
};
