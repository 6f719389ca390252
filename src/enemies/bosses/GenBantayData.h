#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AnimationClip;
class DataRegistry;
}  // namespace engine
class AttackHitValues;
class ContinuousMovementData;
struct GameFlairValuesContainer;
struct CooldownSkillData;

// The dog general's own parts as design data (type "genBantay", data/combat/bosses.json, section
// "genBantay"), one record per dog fighter, named by the fighter's id:
//
//   { "id": "gen_bantay_boss", "dashHitValues": "gen_bantay_boss_dash",
//     "dashMovement": "gen_bantay_boss_dash", "rageDashMovement": "gen_bantay_boss_rage_dash",
//     "rageAnimatorController": "gen_bantay_boss_rage", "rageSprite": "gen_bantay_boss_rage",
//     "rageAttacks": [ { "clip": "gen_bantay_boss_rage_attack_1", "targetFrameCount": 8 }, { ... } ],
//     "rageSpecialClips": [ { "clip": "...", "desiredDuration": -1 }, ... ],
//     "wallEffects": ["..."],
//     "skills": { "bark": "...", "doubleDash": "...", "trippleDash": "...", "rageMode": "...",
//                 "barkMinesSummon": "...", "barkMinesSummon2": "...",
//                 "dashMinesSummon": "...", "dashMinesSummon2": "..." } }
//
// The rage form picks one of the first two rageAttacks by index: fewer are refused at load.
struct GenBantayData {
    static constexpr const char* kType = "genBantay";

    struct Clip {
        std::string clipId;
        const engine::AnimationClip* clip = nullptr;  // linked
        int targetFrameCount = 0;
        float desiredDuration = -1.0f;
    };

    std::string id;
    std::string dashHitValuesId, dashMovementId, rageDashMovementId, rageAnimatorControllerId, rageSprite;
    const AttackHitValues* dashHitValues = nullptr;  // linked
    const ContinuousMovementData* dashMovement = nullptr;
    const ContinuousMovementData* rageDashMovement = nullptr;
    std::vector<Clip> rageAttacks;
    std::vector<Clip> rageSpecialClips;
    std::vector<std::string> wallEffectIds;
    std::vector<const GameFlairValuesContainer*> wallEffects;  // linked
    std::string barkId, doubleDashId, trippleDashId, rageModeId;
    std::string barkMinesId, barkMines2Id, dashMinesId, dashMines2Id;  // may be empty
    const CooldownSkillData* bark = nullptr;                           // linked
    const CooldownSkillData* doubleDash = nullptr;
    const CooldownSkillData* trippleDash = nullptr;
    const CooldownSkillData* rageMode = nullptr;
    const CooldownSkillData* barkMines = nullptr;
    const CooldownSkillData* barkMines2 = nullptr;
    const CooldownSkillData* dashMines = nullptr;
    const CooldownSkillData* dashMines2 = nullptr;

    static const GenBantayData* Find(std::string_view id, const engine::DataRegistry& data);
    static void Register(engine::DataRegistry& data);
};
