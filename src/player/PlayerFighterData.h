#pragma once
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class AnimationClip;
class DataRegistry;
}  // namespace engine

class AttackHitValues;
class AutoAimController;
class BezeirCurve;
class OnHitEffectsPool;
class Player;
class PlayerAction;
class PlayerController;
class PlayerMovement;
class SkillData;
struct GameFlairValuesContainer;
struct UnlockablePlayerMovesData;

// What a klonder's template adds to its fighter record (data/combat/fighters.json, same id): its
// moves, costs, controls and aiming. Type "playerFighter", data/combat/player_fighters.json,
// section "playerFighters":
//
//   { "id": "tavrin", "unlockableMoves": "tavrin",
//     "chargeSkill": "tavrin_charge", "jumpAttackSkill": "tavrin_jump_attack",
//     "grabHitValue": "...", "pickUpItemHitValues": "...", "dropItemHitValues": "...",
//     "knockUpInitialCurve": "klonder_initial", "knockUpSustainCurve": "klonder_sustain",
//     "knockUpFinisherCurve": "klonder_finisher", "knockUpDefault": "klonder_default",
//     "critFlair": "crit", "dodgeRollCost": 20, "dashAttackCost": 15, "blockCost": 10,
//     "stamina": 100, "energy": 100, "walkingSpeed": 1.5, "runningSpeed": 3, "dodgeSpeed": 9,
//     "jumpClip": "tavrin_jump", "dodgeRollClip": "tavrin_dodge_roll",
//     "redArmorOnHit": "spark_sturdy", "yellowArmorOnHit": "...", "yellowArmorOnBreak": "...",
//     "onBlockEffect": "spark_block",
//     "controller": { "jumpEnabled": true, "chargeEnabled": true, ..., "resbakEnabled": true },
//     "autoAim": { "priorityTags": ["Enemy"], "otherTags": [] } }
//
// Linking checks that the fighter record exists and is a klonder, and that the combo its moves
// allow (5 steps with ATTACK_5TH, 4 with ATTACK_4TH, else 3) has a basic hit definition and an
// attack clip per step, with the finisher marked: the last step's remarks hold the combo length.
// Listing JUMP_ATTACK, CHARGE_ATTACK or DASH_ATTACK needs that move's clip (and the skill of the
// first two); DODGE_ROLL needs dodgeRollClip.
struct PlayerFighterData {
    static constexpr const char* kType = "playerFighter";

    // The touch controller's permission flags, by their names in the record and on the controller.
    static const std::array<std::pair<const char*, bool PlayerController::*>, 8>& ControllerFlagFields();

    std::string id;
    std::string unlockableMovesId;
    const UnlockablePlayerMovesData* unlockableMoves = nullptr;  // linked
    std::string chargeSkillId, jumpAttackSkillId;
    const SkillData* chargeSkill = nullptr;  // linked; none without one
    const SkillData* jumpAttackSkill = nullptr;
    std::string grabHitValueId, pickUpItemHitValuesId, dropItemHitValuesId;
    const AttackHitValues* grabHitValue = nullptr;  // linked; none without one
    const AttackHitValues* pickUpItemHitValues = nullptr;
    const AttackHitValues* dropItemHitValues = nullptr;
    std::string knockUpInitialCurve, knockUpSustainCurve, knockUpFinisherCurve, knockUpDefault;
    std::string critFlairId;
    const GameFlairValuesContainer* critFlair = nullptr;  // linked; none without one
    int dodgeRollCost = 0;
    int dashAttackCost = 0;
    int blockCost = 0;
    int stamina = 100;  // the stamina and energy meters' totals
    int energy = 100;
    float walkingSpeed = 1.0f;
    float runningSpeed = 2.0f;
    float dodgeSpeed = 0.0f;
    std::string jumpClipId, dodgeRollClipId;
    const engine::AnimationClip* jumpClip = nullptr;  // linked
    const engine::AnimationClip* dodgeRollClip = nullptr;
    // Hit-spark kinds (the scene's spark pool holds their templates); "" for none.
    std::string redArmorOnHit, yellowArmorOnHit, yellowArmorOnBreak, onBlockEffect;
    std::array<bool, 8> controller{};  // in the order of ControllerFlagFields
    std::vector<std::string> priorityTags, otherTags;

    // Writes the template values onto a klonder's parts (after FighterData::ApplyTo): costs,
    // meters, skills, hit definitions, arcs, the crit flair, the sparks from `sparks` (none leaves
    // them empty), speeds and clips, the moves, the controller's permissions and the aim's tags.
    void ApplyTo(Player& player, PlayerAction& action, PlayerMovement& movement, PlayerController& controller,
                 AutoAimController& autoAim, const OnHitEffectsPool* sparks) const;

    static const PlayerFighterData* Find(std::string_view id, const engine::DataRegistry& data);
    // Registers "playerFighter", "skill", "cooldownSkill" and "heroKit".
    static void Register(engine::DataRegistry& data);
};
