#pragma once
#include "combat/skills/CooldownSkillData.h"
#include "engine/core/GameObject.h"

class Character;

// A boss's skill of its record on its body, as the kind the boss casts it as; none when the
// record names none (or one of another kind).
template <class TSkill>
TSkill* AddBossSkill(const CooldownSkillData* skill, engine::GameObject& body, Character* caster) {
    return skill ? dynamic_cast<TSkill*>(skill->AddTo(body, caster)) : nullptr;
}
