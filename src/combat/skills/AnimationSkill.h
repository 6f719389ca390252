#pragma once
#include "combat/skills/CoolingDownSkill.h"

namespace engine {
class AnimationClip;
}

// A cooldown skill with one clip, whose length the caster takes as the attack's time.
class AnimationSkill : public CoolingDownSkill {
public:
    const engine::AnimationClip* animationClip = nullptr;
};
