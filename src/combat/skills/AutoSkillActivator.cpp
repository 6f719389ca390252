/*
 * Runs a chain of timed calls in which each try uses the skill if it is ready and then books the
 * next try.
 */
#include "combat/skills/AutoSkillActivator.h"

#include "combat/feedback/BlackMask.h"
#include "combat/skills/CoolingDownSkill.h"
#include "engine/core/GameObject.h"
#include "engine/util/Random.h"

void AutoSkillActivator::Start() {
    Invoke("AutoActivate", initialDelay);
}

void AutoSkillActivator::AutoActivate() {
    if (!gameObject()->activeInHierarchy()) return;  // the chain ends here
    if (skill && isActive && skill->CanBeUsed()) {
        skill->Activate();
        if (hasBlackMask) CreateBlackMask(maskDuration);
    }
    // Booked whether or not the skill fired, so one still cooling down gets another try.
    Invoke("AutoActivate", engine::Random::Range(minActivationTime, maxActivationTime));
}

void AutoSkillActivator::CreateBlackMask(float duration) {
    BlackMask::Show(kMaskOpacity, duration);
}
