/*
 * Carries a player fighter's template from its data record to the live object. Parse reads a
 * record into plain values and ids, Link turns most ids into registry pointers and checks the move
 * list against the fighter and clip records, and ApplyTo writes the result onto the player's
 * parts. Knock-up curves and hit sparks stay ids until ApplyTo looks them up. The controller flags
 * travel as an array whose order comes from one table shared by Parse and ApplyTo.
 */
#include "player/PlayerFighterData.h"

#include <algorithm>

#include "combat/animation/ActionClips.h"
#include "combat/feedback/GameFlairValuesContainer.h"
#include "combat/fighter/FighterData.h"
#include "combat/fighter/FighterMotionData.h"
#include "combat/hits/AttackHitValues.h"
#include "combat/hits/HitSparkData.h"
#include "combat/hits/OnHitEffectsPool.h"
#include "combat/skills/CooldownSkillData.h"
#include "combat/vitals/Vital.h"
#include "core/rules/BezeirCurve.h"
#include "engine/animation/AnimationClip.h"
#include "engine/data/DataReader.h"
#include "engine/data/DataRegistry.h"
#include "player/AutoAimController.h"
#include "player/Player.h"
#include "player/PlayerAction.h"
#include "player/PlayerMovement.h"
#include "player/SkillData.h"
#include "player/UnlockablePlayerMoves.h"
#include "player/heroes/GenBantayKitData.h"
#include "player/heroes/GirlyKitData.h"
#include "player/heroes/HeroKitData.h"
#include "player/input/PlayerController.h"

namespace {

using Move = UnlockablePlayerMovesName;

// Keeps only the id of an optional reference. An empty id stands for "none" in Link and ApplyTo.
std::string OptId(engine::DataReader& r, std::string_view field, std::string_view type) {
    return r.OptRef(field, type).id;
}

// Leaves every linked pointer null; Link fills them from the ids stored here.
PlayerFighterData Parse(engine::DataReader& r) {
    PlayerFighterData d;
    d.id = r.RecordId();
    d.unlockableMovesId = r.Ref("unlockableMoves", UnlockablePlayerMovesData::kType).id;
    d.chargeSkillId = OptId(r, "chargeSkill", SkillData::kType);
    d.jumpAttackSkillId = OptId(r, "jumpAttackSkill", SkillData::kType);
    d.grabHitValueId = OptId(r, "grabHitValue", AttackHitValues::kType);
    d.pickUpItemHitValuesId = OptId(r, "pickUpItemHitValues", AttackHitValues::kType);
    d.dropItemHitValuesId = OptId(r, "dropItemHitValues", AttackHitValues::kType);
    d.knockUpInitialCurve = r.Ref("knockUpInitialCurve", FighterMotionData::kKnockUpCurveType).id;
    d.knockUpSustainCurve = r.Ref("knockUpSustainCurve", FighterMotionData::kKnockUpCurveType).id;
    d.knockUpFinisherCurve = r.Ref("knockUpFinisherCurve", FighterMotionData::kKnockUpCurveType).id;
    d.knockUpDefault = r.Ref("knockUpDefault", FighterMotionData::kKnockUpCurveType).id;
    d.critFlairId = OptId(r, "critFlair", GameFlairValuesContainer::kType);
    d.dodgeRollCost = r.Int("dodgeRollCost", 0);
    d.dashAttackCost = r.Int("dashAttackCost", 0);
    d.blockCost = r.OptInt("blockCost", 0, 0);
    d.stamina = r.Int("stamina", 1);
    d.energy = r.Int("energy", 1);
    // The struct's own initial values are passed as the fallbacks, so 1 for walking and 2 for
    // running are set in one place, the header.
    d.walkingSpeed = r.OptFloat("walkingSpeed", d.walkingSpeed, 0.0f, 100.0f);
    d.runningSpeed = r.OptFloat("runningSpeed", d.runningSpeed, 0.0f, 100.0f);
    d.dodgeSpeed = r.Float("dodgeSpeed", 0.0f, 100.0f);
    d.jumpClipId = OptId(r, "jumpClip", engine::AnimationClip::kType);
    d.dodgeRollClipId = OptId(r, "dodgeRollClip", engine::AnimationClip::kType);
    d.redArmorOnHit = OptId(r, "redArmorOnHit", HitSparkData::kType);
    d.yellowArmorOnHit = OptId(r, "yellowArmorOnHit", HitSparkData::kType);
    d.yellowArmorOnBreak = OptId(r, "yellowArmorOnBreak", HitSparkData::kType);
    d.onBlockEffect = OptId(r, "onBlockEffect", HitSparkData::kType);
    engine::DataReader c = r.Object("controller");
    const auto& flags = PlayerFighterData::ControllerFlagFields();
    // Slot i belongs to entry i of the flag table. ApplyTo walks the same table, so the names and
    // the array cannot drift apart.
    for (std::size_t i = 0; i < flags.size(); ++i) d.controller[i] = c.Bool(flags[i].first);
    engine::DataReader aim = r.Object("autoAim");
    d.priorityTags = aim.StringList("priorityTags");
    if (aim.Has("otherTags")) d.otherTags = aim.StringList("otherTags");
    return d;
}

// Searches the field names kept from parsing, so the answer does not depend on the clips record
// being linked.
bool HasSingleClip(const ActionClips& clips, std::string_view field) {
    return std::any_of(clips.sourceIds.singles.begin(), clips.sourceIds.singles.end(),
                       [&](const auto& single) { return single.first == field; });
}

// The combo and the clips the listed moves need (the records of other types may not be linked yet:
// their parsed ids are read).
void CheckMoveSet(const PlayerFighterData& d, const std::vector<Move>& moves, engine::DataLinkContext& ctx) {
    engine::DataRegistry& registry = ctx.registry();
    const FighterData* fighter = registry.Find<FighterData>(FighterData::kType, d.id);
    // The two records are joined by sharing one id. Without a player fighter to measure against,
    // the later checks would have no meaning, so this is the single error reported.
    if (!fighter || fighter->kind != FighterData::Kind::PLAYER) {
        ctx.Error("id", "there is no klonder \"" + d.id + "\" in combat/fighters.json");
        return;
    }
    auto lists = [&](Move m) { return std::find(moves.begin(), moves.end(), m) != moves.end(); };
    // The longest unlocked step decides alone: a list with ATTACK_5TH but not ATTACK_4TH still
    // gives 5.
    const int steps = lists(Move::ATTACK_5TH) ? 5 : lists(Move::ATTACK_4TH) ? 4 : 3;
    const std::string combo = "the " + std::to_string(steps) + "-step combo its moves allow";
    // Too few hit ids must skip the loop below, which indexes by step: 4 ids for a 5-step combo
    // would be read past the end at i = 4. Extra ids are accepted and not checked.
    if (static_cast<int>(fighter->attackHitValueIds.size()) < steps) {
        ctx.Error("unlockableMoves", "fighter \"" + d.id + "\" has " +
                                         std::to_string(fighter->attackHitValueIds.size()) +
                                         " hit definitions for " + combo);
    } else {
        for (int i = 0; i < steps; ++i) {
            const std::string& id = fighter->attackHitValueIds[static_cast<std::size_t>(i)];
            // An id that finds no record is passed over by both checks below.
            const AttackHitValues* v = registry.Find<AttackHitValues>(AttackHitValues::kType, id);
            if (v && v->attackType != AttackType::BASIC)
                ctx.Error("unlockableMoves", "step " + std::to_string(i + 1) + " of " + combo + " (\"" + id +
                                                 "\") is not a BASIC attack");
            // For a 4-step combo this tests i = 3, whose remarks must read as 4. RemarksNumber
            // gives 0 for text that is not a whole integer, which can never equal 3, 4 or 5, so
            // such remarks are reported too.
            if (i == steps - 1 && v && PlayerAction::RemarksNumber(*v) != steps)
                ctx.Error("unlockableMoves", "the finisher of " + combo + " (\"" + id + "\") must hold " +
                                                 std::to_string(steps) + " in its remarks, not \"" +
                                                 v->remarks + "\"");
        }
    }
    const ActionClips* clips = registry.Find<ActionClips>(ActionClips::kType, fighter->actionClipsId);
    if (!clips) return;
    // Nothing below indexes the attack clips, so a shortage is reported and the remaining checks
    // still run.
    if (static_cast<int>(clips->sourceIds.attackClips.size()) < steps)
        ctx.Error("unlockableMoves", "actionClips \"" + clips->id + "\" holds " +
                                         std::to_string(clips->sourceIds.attackClips.size()) +
                                         " attack clips for " + combo);
    // One row per move that needs a clip from the action clips. A null skill pointer marks a move
    // that needs no skill, as with the dash attack.
    const struct {
        Move move;
        const char* clip;
        const std::string* skill;
        const char* skillField;
    } needs[] = {{Move::JUMP_ATTACK, "jumpAttackClip", &d.jumpAttackSkillId, "jumpAttackSkill"},
                 {Move::CHARGE_ATTACK, "chargeAttackClip", &d.chargeSkillId, "chargeSkill"},
                 {Move::DASH_ATTACK, "dashAttackClip", nullptr, nullptr}};
    for (const auto& n : needs) {
        if (!lists(n.move)) continue;
        const std::string move = UnlockablePlayerMovesNameText(n.move);
        if (!HasSingleClip(*clips, n.clip))
            ctx.Error("unlockableMoves",
                      "lists " + move + " but actionClips \"" + clips->id + "\" has no " + n.clip);
        // Independent of the clip check, so JUMP_ATTACK with neither clip nor skill yields two
        // errors. The pointer is tested before the id behind it is read.
        if (n.skill && n.skill->empty()) ctx.Error(n.skillField, "is needed: the klonder lists " + move);
    }
    // Kept out of the table because this clip is named by the player record itself, not by the
    // action clips.
    if (lists(Move::DODGE_ROLL) && d.dodgeRollClipId.empty())
        ctx.Error("dodgeRollClip", "is needed: the klonder lists DODGE_ROLL");
}

// Each lookup helper returns null for an empty id without asking the registry, so an optional
// reference left out stays a plain null pointer.
void Link(PlayerFighterData& d, engine::DataLinkContext& ctx) {
    engine::DataRegistry& registry = ctx.registry();
    auto hits = [&](const std::string& id) {
        return id.empty() ? nullptr : registry.Find<AttackHitValues>(AttackHitValues::kType, id);
    };
    auto skill = [&](const std::string& id) {
        return id.empty() ? nullptr : registry.Find<SkillData>(SkillData::kType, id);
    };
    auto clip = [&](const std::string& id) {
        return id.empty() ? nullptr : registry.Find<engine::AnimationClip>(engine::AnimationClip::kType, id);
    };
    d.unlockableMoves =
        registry.Find<UnlockablePlayerMovesData>(UnlockablePlayerMovesData::kType, d.unlockableMovesId);
    d.chargeSkill = skill(d.chargeSkillId);
    d.jumpAttackSkill = skill(d.jumpAttackSkillId);
    d.grabHitValue = hits(d.grabHitValueId);
    d.pickUpItemHitValues = hits(d.pickUpItemHitValuesId);
    d.dropItemHitValues = hits(d.dropItemHitValuesId);
    d.critFlair = d.critFlairId.empty() ? nullptr
                                        : registry.Find<GameFlairValuesContainer>(
                                              GameFlairValuesContainer::kType, d.critFlairId);
    d.jumpClip = clip(d.jumpClipId);
    d.dodgeRollClip = clip(d.dodgeRollClipId);
    // Needs the move list resolved above; the check itself works on ids, so the other pointers
    // play no part in it.
    if (d.unlockableMoves) CheckMoveSet(d, d.unlockableMoves->movesData, ctx);
}

// Returns a copy, and a default-built curve for an unknown id, so the action holds curves of its
// own and needs no null test.
BezeirCurve CurveOf(const std::string& id) {
    const BezeirCurve* c = FighterMotionData::FindKnockUpCurve(id);
    return c ? *c : BezeirCurve{};
}

}  // namespace

// The last but one parameter is called controllerPart because the member named controller is the
// array of flags.
void PlayerFighterData::ApplyTo(Player& player, PlayerAction& action, PlayerMovement& movement,
                                PlayerController& controllerPart, AutoAimController& autoAim,
                                const OnHitEffectsPool* sparks) const {
    // Gives null when there is no pool or the kind is empty, so the pool is asked only for named
    // kinds.
    auto spark = [&](const std::string& kind) {
        return sparks && !kind.empty() ? sparks->Template(kind) : nullptr;
    };
    player.dodgeRollCost = dodgeRollCost;
    player.dashAttackCost = dashAttackCost;
    player.blockCost = blockCost;
    player.redArmorOnHit = spark(redArmorOnHit);
    player.yellowArmorOnHit = spark(yellowArmorOnHit);
    player.yellowArmorOnBreak = spark(yellowArmorOnBreak);
    player.onBlockEffect = spark(onBlockEffect);
    // Stamina starts full and energy starts empty: with totals of 100 the calls are Init(100, 100)
    // and Init(0, 100). A player lacking either meter skips that call.
    if (player.staminaVital) player.staminaVital->Init(stamina, stamina);
    if (player.energyVital) player.energyVital->Init(0, energy);

    // Without a linked list the action gets a default-built set, replacing whatever it held
    // before.
    action.unlockableMoves = unlockableMoves ? unlockableMoves->Moves() : UnlockablePlayerMoves{};
    // These pointers lead to shared registry records that the action does not own, so the
    // registry's data must outlive the action.
    action.chargeSkill = chargeSkill;
    action.jumpAttackSkill = jumpAttackSkill;
    action.grabHitValue = grabHitValue;
    action.pickUpItemHitValues = pickUpItemHitValues;
    action.dropItemHitValues = dropItemHitValues;
    action.knockUpInitialCurve = CurveOf(knockUpInitialCurve);
    action.knockUpSustainCurve = CurveOf(knockUpSustainCurve);
    action.knockUpFinisherCurve = CurveOf(knockUpFinisherCurve);
    action.knockUpDefault = CurveOf(knockUpDefault);
    action.critFlair = critFlair;

    movement.walkingSpeed = walkingSpeed;
    movement.runningSpeed = runningSpeed;
    movement.dodgeSpeed = dodgeSpeed;
    movement.jumpClip = jumpClip;
    movement.dodgeRollClip = dodgeRollClip;

    const auto& flags = ControllerFlagFields();
    // Each table entry holds a pointer to a bool member, which is applied to this controller: at i
    // = 0, controller[0] is written to jumpEnabled.
    for (std::size_t i = 0; i < flags.size(); ++i) controllerPart.*flags[i].second = controller[i];

    // Assigned rather than appended, so applying a template again does not pile up tags.
    autoAim.priorityTags = priorityTags;
    autoAim.otherTags = otherTags;
}

// The order here defines the meaning of each slot in the controller array. Both loops run to this
// table's size and index that array, so a new flag needs the size raised here, in the header's
// declaration and in the array together.
const std::array<std::pair<const char*, bool PlayerController::*>, 8>&
PlayerFighterData::ControllerFlagFields() {
    // Built once on first use and kept for the program's life, which is why a reference can be
    // returned.
    static const std::array<std::pair<const char*, bool PlayerController::*>, 8> fields = {{
        {"jumpEnabled", &PlayerController::jumpEnabled},
        {"chargeEnabled", &PlayerController::chargeEnabled},
        {"dashAttackEnabled", &PlayerController::dashAttackEnabled},
        {"dashEnabled", &PlayerController::dashEnabled},
        {"moveEnabled", &PlayerController::moveEnabled},
        {"blockEnabled", &PlayerController::blockEnabled},
        {"attackEnabled", &PlayerController::attackEnabled},
        {"resbakEnabled", &PlayerController::resbakEnabled},
    }};
    return fields;
}

const PlayerFighterData* PlayerFighterData::Find(std::string_view id, const engine::DataRegistry& data) {
    return data.Find<PlayerFighterData>(kType, id);
}

// Also registers the skill and hero kit types, so one call covers this record's type and those.
// Parse and Link are handed over as callbacks for the registry.
void PlayerFighterData::Register(engine::DataRegistry& data) {
    SkillData::Register(data);
    CooldownSkillData::Register(data);
    HeroKitData::Register(data);
    data.RegisterType<PlayerFighterData>(kType, "combat/player_fighters.json", "playerFighters", &Parse,
                                         &Link);
    GenBantayKitData::Register(data);
    GirlyKitData::Register(data);
}
