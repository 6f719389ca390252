/*
 * Adds summoning to the cooldown skill: Activate makes the copies, then lets the base class spend
 * the use. The copies are remembered in summons, which CanBeUsed counts against the limit.
 */
#include "combat/skills/SummonSkill.h"

#include "combat/fighter/BattleState.h"
#include "combat/skills/SummonPosition.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"

engine::Transform* SummonSkill::ActiveSection() {
    return BattleState::ActiveSection();
}

bool SummonSkill::CanBeUsed() {
    // The limit is tested before a use and does not cut one short: with a limit of 2, one summon
    // present and a count of 2, three end up present.
    if (hasLimit && CountSummon(countActiveOnly) >= summonLimitCount) return false;
    return CoolingDownSkill::CanBeUsed();
}

void SummonSkill::Activate() {
    StartSummon();
    CoolingDownSkill::Activate();
}

int SummonSkill::CountSummon(bool activeOnly) const {
    int n = 0;
    // Entries whose object is gone are not counted, which makes room under the limit.
    for (const engine::Ref<engine::GameObject>& s : summons)
        if (const engine::GameObject* go = s.get(); go && (!activeOnly || go->activeSelf())) ++n;
    return n;
}

void SummonSkill::StartSummon() {
    int n = count;
    if (randomCount) n = engine::Random::Range(count, maxCount);
    for (int i = 0; i < n; ++i) Summon();
}

void SummonSkill::Summon() {
    engine::Transform* section = ActiveSection();
    if (summonTemplates.empty()) {
        engine::Log::Warning("SummonSkill on " + gameObject()->name() + ": no summon templates");
        return;
    }
    const engine::Template& chosen = summonTemplates[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(summonTemplates.size())))];
    engine::GameObject* copy = engine::Object::Instantiate(chosen);
    if (!copy) return;
    if (section) copy->transform()->SetParent(section, true);
    copy->SetActive(true);
    if (summonPosition) copy->transform()->SetPosition(summonPosition->GetPosition());
    summons.emplace_back(copy);
    // Listeners get the copy once it is active, placed and already counted.
    onSummonEventHandler.Invoke(copy);
}
