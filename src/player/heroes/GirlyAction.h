#pragma once
#include "combat/animation/MultiAnimationClipModifier.h"
#include "engine/core/Ref.h"
#include "player/PlayerAction.h"

namespace engine {
class GameObject;
}
class SummonSkill;

// The girl: her burst calls two groups of cats, each from its own summon skill. The cats of an
// earlier burst go before the new ones come, so only one burst's cats fight at a time.
class GirlyAction : public PlayerAction {
public:
    MultiAnimationClipModifier specialAttackClips;
    engine::Ref<SummonSkill> summonCatSkill1;
    engine::Ref<SummonSkill> summonCatSkill2;

    void StartSpecial() override;

    // The special's event: earlier cats destroyed, then both skills summon (no gate asked).
    void SummonCats();
    // A new cat faces as she does, takes her level and fights for her.
    void OnSummon(engine::GameObject* summon);
};
