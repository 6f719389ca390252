#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "combat/fighter/ActionStats.h"
#include "combat/fighter/Character.h"
#include "core/rules/StatsGrowthCurve.h"
#include "core/rules/WeaknessTriangle.h"
#include "engine/data/EnumNames.h"

namespace engine {
class AnimationClip;
class AnimatorController;
class DataRegistry;
}  // namespace engine

class AttackHitValues;
class BezeirCurve;
class CharacterAction;
class ContinuousMovementData;
struct ActionClips;

// A fighter template as design data (data/combat/fighters.json, type "fighter", section
// "fighters"): what a fighter's parts take from their template.
//
//   { "id": "tavrin", "kind": "PLAYER", "characterName": "TAVRIN", "element": "ROCK",
//     "actionStats": { "maxAttackCounter": 3, ... },
//     "hpStatGrowth": { ... }, "attackStatGrowth": { ... },
//     "attackHitValues": ["tavrin_attack_1", "tavrin_attack_2", "tavrin_attack_3"],
//     "actionClips": "tavrin", "animatorController": "tavrin", "dropCount": 5,
//     "bodyBox": [0.6, 0.6], "dodgeMovement": "dodge_roll" }
//
// bodyBox is the feet box: what the body collides and is clamped with, and what attack boxes
// overlap (one collider a fighter, so one query slot a fighter); the roll's movement is optional.
// An enemy also names its "walkingSpeed", "runningSpeed" and "knockUpDefault" (the arc flown at
// death); a klonder's are in its playerFighter record (data/combat/player_fighters.json).
//
// An enemy's record adds "enemy": the hit values its decisions measure with and its tuning:
//   "enemy": { "basicAttackHitValues": "grunt_attack_1", "specialAttackHitValues": "...",
//              "attackSlotHitValues": "grunt_slot", "stepHitValues": "grunt_step",
//              "hpDifficultyMultipliers": [1, 1.5, 2], "addLevel": 0, "visionRadius": 4,
//              "xEngagingDistance": 1, "yEngagingDistance": 1, "minDecisionTime": 0.1,
//              "maxDecisionTime": 1, "engagingPause": 0.5, "maxSpecialAttackCount": 3,
//              "specialAttackRegeneration": 5 }
// Only the special is optional (an enemy without one never uses it).
//
// A summoned ally (kind SUMMON, data/combat/fighters.json "cat") has the enemies' speeds and
// death arc, and "summon" in place of "enemy":
//   "summon": { "targets": [ { "tag": "Enemy", "priority": 0 } ],
//               "basicAttackHitValues": "cat_attack_1", "attackSlotHitValues": "cat_slot",
//               "xEngagingDistance": 0.6, "yEngagingDistance": 0.4, "minDecisionTime": 0.1,
//               "maxDecisionTime": 1, "engagingPause": 0.5 }
// "targets" needs at least one entry: a summon without one could never land a hit.
//
// Linking checks that every reference exists, that there is one basic hit definition per combo
// step and that the action clips hold at least maxAttackCounter attack clips.
struct FighterData {
    static constexpr const char* kType = "fighter";

    enum class Kind { PLAYER = 0, ENEMY = 1, SUMMON = 2 };

    // The enemy kinds the builder makes; each names its own classes.
    enum class EnemyKind {
        PLAIN = 0,
        CHARGER,
        FLYER,
        SHIELD,
        BRUTE,
        GRENADIER,
        PUPPET,
        ROBOT,
        SHOOTER,
        MELEE,
        TAONG_G,
        D300,
        CRIZY,
        MAYOR
    };
    static constexpr auto kEnemyKindNames = engine::MakeEnumNames<EnemyKind>(
        "PLAIN", "CHARGER", "FLYER", "SHIELD", "BRUTE", "GRENADIER", "PUPPET", "ROBOT", "SHOOTER", "MELEE",
        "TAONG_G", "D300", "CRIZY", "MAYOR");

    // A clip of a special's phases, with the duration it is played over (-1: its own length).
    struct TimedClip {
        std::string clipId;
        float desiredDuration = -1.0f;
        const engine::AnimationClip* clip = nullptr;  // linked
    };

    // What an enemy's parts take beyond the fighter's.
    struct EnemyFields {
        EnemyKind kind = EnemyKind::PLAIN;
        std::vector<TimedClip> specialAttackClips;  // the special's phases, in order
        // Kind parts: the charger's ram and its victims' arc, the brute's victims' arc, the
        // grenadier's grenade's arc; the flyer's take-off clip; the shooter's shot; the mud
        // giant's dash and its jump's clip.
        std::string dashMovementId, kindKnockUpId, jumpClipId, projectileId, dropItemId;
        const ContinuousMovementData* dashMovement = nullptr;  // linked
        const BezeirCurve* kindKnockUp = nullptr;
        const engine::AnimationClip* jumpClip = nullptr;
        const AttackHitValues* dropItemHitValues = nullptr;
        float stunDuration = 2.0f;
        float chargingSpeed = 8.0f;
        int sturdyLevel = 0;
        float sturdyDuration = 0.0f;
        int shieldStrength = 5;
        int backAttacksToFlip = 2;
        float shieldLockDuration = 5.0f;
        std::string noShieldAnimatorId;  // the shield bearer's body without its shield
        // A boss's presentation and its warnings (records of data/combat/bosses.json).
        std::string bossDataId;
        std::vector<std::string> indicatorIds;
        std::string basicAttackId, specialAttackId, attackSlotId, stepId;
        const AttackHitValues* basicAttackHitValues = nullptr;  // linked
        const AttackHitValues* specialAttackHitValues = nullptr;
        const AttackHitValues* attackSlotHitValues = nullptr;
        const AttackHitValues* stepHitValues = nullptr;
        std::vector<float> hpDifficultyMultipliers;
        int addLevel = 0;
        float visionRadius = 4.0f;
        float xEngagingDistance = 1.0f;
        float yEngagingDistance = 1.0f;
        float minDecisionTime = 0.1f;
        float maxDecisionTime = 1.0f;
        float engagingPause = 0.5f;
        int maxSpecialAttackCount = 3;
        float specialAttackRegeneration = 5.0f;
    };

    // What a summoned ally's parts take beyond the fighter's (a SUMMON record's "summon"): the
    // tags it fights (at least one; its hits land on the first), its reach and the slot beside
    // its target, and its decision tuning.
    struct SummonFields {
        struct Target {
            std::string tag;
            int priority = 0;  // not consulted
        };
        std::vector<Target> targets;
        std::string basicAttackId, attackSlotId;
        const AttackHitValues* basicAttackHitValues = nullptr;  // linked
        const AttackHitValues* attackSlotHitValues = nullptr;
        float xEngagingDistance = 1.0f;
        float yEngagingDistance = 1.0f;
        float minDecisionTime = 0.1f;
        float maxDecisionTime = 1.0f;
        float engagingPause = 0.5f;
    };

    std::string id;
    Kind kind = Kind::ENEMY;
    Character::CharacterName characterName = Character::CharacterName::TAVRIN;  // klonders only
    WeaknessTriangle::Element element = WeaknessTriangle::Element::ROCK;
    ActionStats actionStats;
    StatsGrowthCurve hpStatGrowth;
    StatsGrowthCurve attackStatGrowth;
    int dropCount = 5;
    std::vector<std::string> attackHitValueIds;
    std::vector<const AttackHitValues*> attackHitValues;  // one per combo step, linked
    std::string actionClipsId;
    const ActionClips* actionClips = nullptr;  // linked
    std::string animatorControllerId;
    const engine::AnimatorController* animatorController = nullptr;  // linked
    engine::Vector2 bodyBox{0.6f, 0.6f};
    std::string dodgeMovementId;  // empty for none
    const ContinuousMovementData* dodgeMovement = nullptr;
    // Enemies only.
    float walkingSpeed = 1.0f;
    float runningSpeed = 2.0f;
    std::string knockUpDefaultId;
    const BezeirCurve* knockUpDefault = nullptr;  // linked
    EnemyFields enemy;
    SummonFields summon;  // SUMMON records only

    // Copies the template's identity and numbers onto a fighter's character and action.
    void ApplyTo(Character& character, CharacterAction& action) const;

    static const FighterData* Find(std::string_view id, const engine::DataRegistry& data);
    // Registers "fighter" and "AttackHitValues".
    static void Register(engine::DataRegistry& data);
};
