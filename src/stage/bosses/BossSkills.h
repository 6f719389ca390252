#pragma once
#include "combat/skills/CooldownSkillData.h"
#include "engine/core/GameObject.h"

class Character;

namespace bosses {

// A skill record's component on the boss's body, of the kind the boss reads it as; none for no
// record (the load refused it already) or a record of another kind.
template <class TSkill>
TSkill* AddSkill(const CooldownSkillData* skill, engine::GameObject& body, Character* caster) {
    return skill ? dynamic_cast<TSkill*>(skill->AddTo(body, caster)) : nullptr;
}

}  // namespace bosses
