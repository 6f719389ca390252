#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class DataRegistry;
}
struct CooldownSkillData;
struct ProjectileData;

// The mayor's own parts as design data (type "mayor", data/combat/bosses.json, section "mayor"),
// one record per mayor fighter, named by the fighter's id:
//
//   { "id": "mayor_boss", "punches": ["mayor_boss_red_punch", "mayor_boss_blue_punch"],
//     "earthSpikes": ["mayor_spikes_1", "mayor_spikes_2", "mayor_spikes_3"],
//     "skills": { "tripleSlam": "...", "summonThugs": "...", "burstAttack": "..." } }
//
// punches are SECOND_HAND_SMOKE projectiles by punch type (RED_PUNCH, BLUE_PUNCH: at least two);
// earthSpikes are effects (data/effects.json), one per slam of the triple slam (at least three);
// summonThugs must summon. Each is refused at load when it falls short, as the mayor reads them
// by index.
struct MayorData {
    static constexpr const char* kType = "mayor";

    std::string id;
    std::vector<std::string> punchIds;
    std::vector<const ProjectileData*> punches;  // linked
    std::vector<std::string> earthSpikeIds;
    std::string tripleSlamId, summonThugsId, burstAttackId;
    const CooldownSkillData* tripleSlam = nullptr;  // linked
    const CooldownSkillData* summonThugs = nullptr;
    const CooldownSkillData* burstAttack = nullptr;

    static const MayorData* Find(std::string_view id, const engine::DataRegistry& data);
    static void Register(engine::DataRegistry& data);
};
