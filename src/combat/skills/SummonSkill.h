#pragma once
#include <functional>
#include <vector>

#include "combat/skills/CoolingDownSkill.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class SummonPosition;

// A cooldown skill that creates objects (allies, pupae, puppets) from its templates and places
// them by its SummonPosition. With hasLimit it is refused while summonLimitCount of its summons
// exist (only those switched on, with countActiveOnly). Every object it ever made stays in
// `summons` in creation order; a destroyed one reads as empty there.
class SummonSkill : public CoolingDownSkill {
public:
    using OnSummonEvent = engine::Event<engine::GameObject*>;

    std::vector<engine::Template> summonTemplates;  // one is drawn for each summon
    int count = 3;
    int maxCount = 3;  // the random count's upper end, not included
    bool randomCount = false;
    engine::Ref<SummonPosition> summonPosition;
    bool hasLimit = false;
    int summonLimitCount = 0;
    bool countActiveOnly = true;
    std::vector<engine::Ref<engine::GameObject>> summons;
    OnSummonEvent onSummonEventHandler;

    // Also refused while the limit is reached.
    bool CanBeUsed() override;
    // The summons first, so that they exist before the cooldown starts.
    void Activate() override;
    virtual void Summon();

    // Summons still existing (and switched on, with activeOnly).
    int CountSummon(bool activeOnly) const;
    // count summons, or with randomCount a number from count up to maxCount (not included).
    void StartSummon();

    // Where summons go: under the stage's active section (BattleState::ActiveSection), so that
    // they leave with it; outside a stage they stay at the top of the scene.
    static engine::Transform* ActiveSection();
};
