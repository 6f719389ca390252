#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "combat/skills/SummonPosition.h"
#include "engine/util/Math.h"

namespace engine {
class AnimationClip;
class AnimatorController;
class DataReader;
class DataRegistry;
class GameObject;
}  // namespace engine
class AttackHitValues;
class Character;
class CoolingDownSkill;

// A cooldown skill as design data. Type "cooldownSkill", data/combat/skills.json, section
// "cooldownSkills":
//
//   { "id": "cat_summon", "cooldown": 8, "difficulty": "EASY",
//     "hasStack": true, "stack": 2, "maxStack": 2,
//     "windUp": 0, "radialRange": 0, "isUnlocked": true,
//     "chargeAttackHitValues": "...", "customAnimController": "...", "animationClip": "...",
//     "summon": { "templates": ["cat"], "count": 2, "maxCount": 3, "randomCount": false,
//                 "hasLimit": true, "summonLimitCount": 2, "countActiveOnly": true,
//                 "position": { "type": "TARGET_PLAYER", "offset": [0.8, 0.3],
//                               "isFacingRelevant": true, "minSpacing": [0, -0.3],
//                               "maxSpacing": [0.4, 0.3] } } }
//
// Only the id is required. A record with "summon" makes a summoning skill, one with an
// animationClip an animation skill, any other a plain one. Summon templates are fighter ids of
// kind SUMMON (allies) or ENEMY (a boss's own summons), data/combat/fighters.json; a stack of
// stacking skills is at least 1.
struct CooldownSkillData {
    static constexpr const char* kType = "cooldownSkill";

    // A placement rule as records write it (a summon's "position", the robot's missile landing):
    //   { "type": "TARGET_PLAYER", "offset": [0.8, 0.3], "isFacingRelevant": true,
    //     "minSpacing": [0, -0.3], "maxSpacing": [0.4, 0.3] }
    // RANDOM_DEFINED_POINTS is refused: a record cannot name scene points.
    struct Placement {
        SummonPosition::PositionType type = SummonPosition::PositionType::RANDOM_OUT_BOUNDS;
        engine::Vector2 offset;
        bool isFacingRelevant = false;
        engine::Vector2 minSpacing;
        engine::Vector2 maxSpacing;

        // Fields left out keep those of `fallback`.
        static Placement Read(const engine::DataReader& r, const Placement& fallback);
        void ApplyTo(SummonPosition& position) const;
    };

    struct Summon {
        std::vector<std::string> templates;  // fighter ids
        int count = 3;
        int maxCount = 3;
        bool randomCount = false;
        bool hasLimit = false;
        int summonLimitCount = 0;
        bool countActiveOnly = true;
        Placement position;
    };

    std::string id;
    float cooldown = 1.0f;
    int difficulty = 0;
    float windUp = 0.0f;
    float radialRange = 0.0f;
    bool hasStack = false;
    int stack = 1;
    int maxStack = 1;
    bool isUnlocked = true;
    std::string chargeAttackHitValuesId, customAnimControllerId, animationClipId;
    const AttackHitValues* chargeAttackHitValues = nullptr;  // linked
    const engine::AnimationClip* animationClip = nullptr;    // linked
    bool hasSummon = false;
    Summon summon;

    // The summon template's engine name for a fighter id.
    static std::string SummonTemplateName(std::string_view fighterId) {
        return "summon/" + std::string(fighterId);
    }

    // The record's skill as a new component on `owner`, cast by `caster`, with its summon
    // placement beside it; the caster's controllers are looked up as the skill wakes.
    CoolingDownSkill* AddTo(engine::GameObject& owner, Character* caster) const;

    static const CooldownSkillData* Find(std::string_view id, const engine::DataRegistry& data);
    static void Register(engine::DataRegistry& data);
};
