#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "combat/fighter/ActionStats.h"
#include "combat/fighter/Character.h"
#include "core/rules/StatsGrowthCurve.h"
#include "core/rules/WeaknessTriangle.h"

namespace engine {
class AnimatorController;
class DataRegistry;
}  // namespace engine

class AttackHitValues;
class CharacterAction;
struct ActionClips;

// A fighter template as design data (data/combat/fighters.json, type "fighter", section
// "fighters"): what a fighter's parts take from their template.
//
//   { "id": "tavrin", "kind": "PLAYER", "characterName": "TAVRIN", "element": "ROCK",
//     "actionStats": { "maxAttackCounter": 3, ... },
//     "hpStatGrowth": { ... }, "attackStatGrowth": { ... },
//     "attackHitValues": ["tavrin_attack_1", "tavrin_attack_2", "tavrin_attack_3"],
//     "actionClips": "tavrin", "animatorController": "tavrin", "dropCount": 5 }
//
// Linking checks that every reference exists, that there is one basic hit definition per combo
// step and that the action clips hold at least maxAttackCounter attack clips.
struct FighterData {
    static constexpr const char* kType = "fighter";

    enum class Kind { PLAYER = 0, ENEMY = 1 };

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

    // Copies the template's identity and numbers onto a fighter's character and action.
    void ApplyTo(Character& character, CharacterAction& action) const;

    static const FighterData* Find(std::string_view id, const engine::DataRegistry& data);
    // Registers "fighter" and "AttackHitValues".
    static void Register(engine::DataRegistry& data);
};
