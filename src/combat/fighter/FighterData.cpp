/*
 * Loads fighter records in two passes and copies their shared values onto a fighter's components.
 * Parse reads one record, checks its fields and keeps references to other records as ids; Link
 * then turns most of those ids into registry pointers and runs the checks that need the other
 * records' contents. The pointer fields are therefore usable only after Link, and ApplyTo and the
 * users of Find depend on that order.
 */
#include "combat/fighter/FighterData.h"

#include "combat/animation/ActionClips.h"
#include "combat/fighter/CharacterAction.h"
#include "combat/fighter/ContinuousMovementData.h"
#include "combat/fighter/FighterMotionData.h"
#include "combat/hits/AttackHitValues.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/data/DataReader.h"
#include "engine/data/DataRegistry.h"

namespace {

// The position found in this list is cast straight to FighterData::Kind, so the order must match
// that enum.
const std::vector<std::string_view> kKinds = {"PLAYER", "ENEMY", "SUMMON"};

// Only the id is kept here; Link fetches the hit values themselves through FindHitValues.
std::string HitValuesRef(const engine::DataReader& r, std::string_view key, bool required) {
    return (required ? r.Ref(key, AttackHitValues::kType) : r.OptRef(key, AttackHitValues::kType)).id;
}

// The engaging band and the decision pauses, which enemies and summons share.
template <class Fields>
void ParseDecisions(const engine::DataReader& r, Fields& e) {
    // Each default is the value the field already holds, so enemies and summons keep the defaults
    // of their own structs when a key is missing.
    e.xEngagingDistance = r.OptFloat("xEngagingDistance", e.xEngagingDistance, 0.0f);
    e.yEngagingDistance = r.OptFloat("yEngagingDistance", e.yEngagingDistance, 0.0f);
    e.minDecisionTime = r.OptFloat("minDecisionTime", e.minDecisionTime, 0.0f);
    e.maxDecisionTime = r.OptFloat("maxDecisionTime", e.maxDecisionTime, 0.0f);
    // Compared after both reads, because a record that gives only one of the two can still clash
    // with the other's default.
    if (e.maxDecisionTime < e.minDecisionTime) r.Error("maxDecisionTime", "is below minDecisionTime");
    e.engagingPause = r.OptFloat("engagingPause", e.engagingPause, 0.0f);
}

FighterData::SummonFields ParseSummon(const engine::DataReader& r) {
    FighterData::SummonFields s;
    for (engine::DataReader& t : r.List("targets", 1))
        s.targets.push_back({t.String("tag"), t.OptInt("priority", 0)});
    s.basicAttackId = HitValuesRef(r, "basicAttackHitValues", true);
    s.attackSlotId = HitValuesRef(r, "attackSlotHitValues", true);
    ParseDecisions(r, s);
    return s;
}

using EnemyKind = FighterData::EnemyKind;

// The kind and what it needs: each kind's templates and clips are asked for here, so that a
// record that lacks one is refused at load rather than found missing mid-fight.
void ParseEnemyKind(const engine::DataReader& r, FighterData::EnemyFields& e) {
    // Must be read before the rest of this function, since the kind decides which fields are
    // required. A record without it is PLAIN.
    e.kind = r.OptEnum("kind", FighterData::kEnemyKindNames, EnemyKind::PLAIN);
    std::size_t phases = 0;  // special clips the kind times itself by
    switch (e.kind) {
        case EnemyKind::FLYER:
        case EnemyKind::TAONG_G:  // the tantrum's end reads its third clip
            phases = 3;
            break;
        case EnemyKind::BRUTE:
        case EnemyKind::ROBOT:
        case EnemyKind::D300:   // the barrage; its end comes after the first two
        case EnemyKind::CRIZY:  // the twister's and the burst's end come after two clips
        case EnemyKind::MAYOR:
            phases = 2;
            break;
        case EnemyKind::SHIELD:     // the lock's raise
        case EnemyKind::GRENADIER:  // the throw's wind-up
            phases = 1;
            break;
        // Kinds not listed keep phases at 0, CHARGER and SHOOTER among them, which is why the
        // charger is tested separately further down.
        default:
            break;
    }
    // The phase count is the least number of clips the record must list. A clip without a duration
    // gets -1, and its pointer stays null until Link fills it.
    for (engine::DataReader& c : r.List("specialAttackClips", phases))
        e.specialAttackClips.push_back(
            {c.Ref("clip", engine::AnimationClip::kType).id, c.OptFloat("desiredDuration", -1.0f), nullptr});
    const bool charger = e.kind == EnemyKind::CHARGER;
    // The kinds with a special measure (and the charger rams) with its box.
    if (phases > 0 || charger) e.specialAttackId = HitValuesRef(r, "specialAttackHitValues", true);
    // These three kinds share one knock-up field, so a new kind that needs a curve of its own has
    // to be added here to have it demanded at load.
    const bool knocksUp = charger || e.kind == EnemyKind::BRUTE || e.kind == EnemyKind::GRENADIER;
    if (charger || e.kind == EnemyKind::TAONG_G)
        e.dashMovementId = r.Ref("dashMovement", ContinuousMovementData::kType).id;
    if (knocksUp) e.kindKnockUpId = r.Ref("knockUp", FighterMotionData::kKnockUpCurveType).id;
    if (e.kind == EnemyKind::FLYER || e.kind == EnemyKind::TAONG_G)
        e.jumpClipId = r.Ref("jumpClip", engine::AnimationClip::kType).id;
    // The projectile stays an id: Link does not resolve it to a pointer.
    if (e.kind == EnemyKind::SHOOTER || e.kind == EnemyKind::GRENADIER)
        e.projectileId = r.Ref("projectile", "projectile").id;
    if (e.kind == EnemyKind::GRENADIER) e.dropItemId = HitValuesRef(r, "dropItemHitValues", true);
    // Also kept as an id only, unlike the record's main animator controller, which Link resolves.
    if (e.kind == EnemyKind::SHIELD)
        e.noShieldAnimatorId = r.Ref("noShieldAnimatorController", engine::AnimatorController::kType).id;
    // From here on the fields are read for every kind, so a value given to a kind that has no use
    // for it raises no error.
    e.stunDuration = r.OptFloat("stunDuration", e.stunDuration, 0.0f);
    e.chargingSpeed = r.OptFloat("chargingSpeed", e.chargingSpeed, 0.0f);
    e.sturdyLevel = r.OptInt("sturdyLevel", e.sturdyLevel, 0);
    e.sturdyDuration = r.OptFloat("sturdyDuration", e.sturdyDuration, 0.0f);
    e.shieldStrength = r.OptInt("shieldStrength", e.shieldStrength, 1);
    e.backAttacksToFlip = r.OptInt("backAttacksToFlip", e.backAttacksToFlip, 1);
    e.shieldLockDuration = r.OptFloat("shieldLockDuration", e.shieldLockDuration, 0.0f);
    // Records of the enemies' own types (bosses.json), checked when linking where those types are
    // loaded: a registry of the combat model's types alone does not know them.
    e.bossDataId = r.OptString("bossData");
    for (engine::DataReader& i : r.OptList("indicators")) e.indicatorIds.push_back(i.AsString());
}

FighterData::EnemyFields ParseEnemy(const engine::DataReader& r) {
    FighterData::EnemyFields e;
    e.basicAttackId = HitValuesRef(r, "basicAttackHitValues", true);
    e.specialAttackId = HitValuesRef(r, "specialAttackHitValues", false);
    e.attackSlotId = HitValuesRef(r, "attackSlotHitValues", true);
    e.stepId = HitValuesRef(r, "stepHitValues", true);
    e.hpDifficultyMultipliers = r.FloatList("hpDifficultyMultipliers", 1);
    // The negated comparison refuses NaN as well as zero and negative numbers. The index in the
    // message counts from 0.
    for (std::size_t i = 0; i < e.hpDifficultyMultipliers.size(); ++i)
        if (!(e.hpDifficultyMultipliers[i] > 0.0f))
            r.Error("hpDifficultyMultipliers", "[" + std::to_string(i) + "] must be above 0");
    e.addLevel = r.OptInt("addLevel", e.addLevel);
    e.visionRadius = r.OptFloat("visionRadius", e.visionRadius, 0.0f);
    ParseDecisions(r, e);
    e.maxSpecialAttackCount = r.OptInt("maxSpecialAttackCount", e.maxSpecialAttackCount, 0);
    e.specialAttackRegeneration = r.OptFloat("specialAttackRegeneration", e.specialAttackRegeneration, 0.0f);
    // Has to come after specialAttackId is read above, because it may read that key again under
    // the stricter rule of the kind.
    ParseEnemyKind(r, e);
    return e;
}

// An empty id means the optional reference was not given, so it yields null without asking the
// registry.
const AttackHitValues* FindHitValues(const engine::DataRegistry& registry, const std::string& id) {
    return id.empty() ? nullptr : registry.Find<AttackHitValues>(AttackHitValues::kType, id);
}

FighterData Parse(engine::DataReader& r) {
    FighterData f;
    f.id = r.RecordId();
    // Read ahead of the other fields because it decides below whether a name is needed and which
    // keys and parts are allowed.
    f.kind = static_cast<FighterData::Kind>(r.Enum("kind", kKinds));
    if (f.kind == FighterData::Kind::PLAYER)
        f.characterName = r.Enum("characterName", Character::kCharacterNames);
    f.element = r.Enum("element", WeaknessTriangle::kElementNames);
    // Without this object the defaults of ActionStats stay, including the maxAttackCounter that
    // Link measures the combo lists against. The two growth curves have no such fallback.
    if (r.Has("actionStats")) f.actionStats = ActionStats::Read(r.Object("actionStats"));
    f.hpStatGrowth = StatsGrowthCurve::Read(r.Object("hpStatGrowth"));
    f.attackStatGrowth = StatsGrowthCurve::Read(r.Object("attackStatGrowth"));
    f.dropCount = r.OptInt("dropCount", f.dropCount, 0);
    f.attackHitValueIds = r.StringList("attackHitValues", 1);
    // A plain string list carries no type to check against, so the ids are looked up by hand, one
    // error for each unknown id. A reader without a registry skips the check.
    if (const engine::DataRegistry* registry = r.Registry()) {
        for (std::size_t i = 0; i < f.attackHitValueIds.size(); ++i)
            if (!registry->Contains(AttackHitValues::kType, f.attackHitValueIds[i]))
                r.Error("attackHitValues", "[" + std::to_string(i) +
                                               "] refers to the unknown AttackHitValues \"" +
                                               f.attackHitValueIds[i] + "\"");
    }
    f.actionClipsId = r.Ref("actionClips", ActionClips::kType).id;
    f.animatorControllerId = r.Ref("animatorController", engine::AnimatorController::kType).id;
    f.bodyBox = r.Vector2Field("bodyBox");
    // Tested only when the key is present, so that a missing box is not reported as too small as
    // well. Both sides must be above 0: (1, 0) is refused.
    if (r.Has("bodyBox") && !(f.bodyBox.x > 0.0f && f.bodyBox.y > 0.0f))
        r.Error("bodyBox", "must be wider and taller than 0");
    f.dodgeMovementId = r.OptRef("dodgeMovement", ContinuousMovementData::kType).id;
    // The two branches keep the kinds apart: a PLAYER record must not carry the enemy keys, while
    // the others must give both speeds and a default knock-up curve.
    if (f.kind == FighterData::Kind::PLAYER) {
        // A klonder's speeds, clips and arcs are in its playerFighter record; one place each.
        for (const char* key : {"walkingSpeed", "runningSpeed", "knockUpDefault", "enemy"})
            if (r.Has(key))
                r.Error(key, "belongs to enemies; a klonder's is in data/combat/player_fighters.json");
    } else {
        f.walkingSpeed = r.Float("walkingSpeed", 0.0f);
        f.runningSpeed = r.Float("runningSpeed", 0.0f);
        f.knockUpDefaultId = r.Ref("knockUpDefault", FighterMotionData::kKnockUpCurveType).id;
        const char* part = f.kind == FighterData::Kind::SUMMON ? "summon" : "enemy";
        const char* other = f.kind == FighterData::Kind::SUMMON ? "enemy" : "summon";
        // The wrong part is reported but parsing goes on, so a SUMMON record holding an enemy part
        // still has its own summon part read and checked.
        if (r.Has(other)) r.Error(other, std::string("belongs to ") + other + " records, not to a " + part);
        if (!r.Has(part))
            r.Object(part);  // one line for the missing part, not one per field in it
        else if (f.kind == FighterData::Kind::SUMMON)
            f.summon = ParseSummon(r.Object(part));
        else
            f.enemy = ParseEnemy(r.Object(part));
    }
    return f;
}

// Runs for every kind without branching on it: a PLAYER record's enemy and summon ids are empty,
// so those lookups give null or are skipped. The pointers lead to records held by the registry,
// which must outlive their use.
void Link(FighterData& f, engine::DataLinkContext& ctx) {
    engine::DataRegistry& registry = ctx.registry();
    // Cleared first so that linking the same record again does not append the hits a second time.
    // Ids that are not found are left out, so this list can be shorter than the list of ids.
    f.attackHitValues.clear();
    for (const std::string& id : f.attackHitValueIds)
        if (auto* v = registry.Find<AttackHitValues>(AttackHitValues::kType, id))
            f.attackHitValues.push_back(v);
    f.actionClips = registry.Find<ActionClips>(ActionClips::kType, f.actionClipsId);
    f.animatorController =
        registry.Find<engine::AnimatorController>(engine::AnimatorController::kType, f.animatorControllerId);
    // Empty for a PLAYER record, since Parse reads this key only for the other kinds.
    f.knockUpDefault = f.knockUpDefaultId.empty()
                           ? nullptr
                           : FighterMotionData::FindKnockUpCurve(f.knockUpDefaultId, registry);
    f.enemy.basicAttackHitValues = FindHitValues(registry, f.enemy.basicAttackId);
    f.enemy.specialAttackHitValues = FindHitValues(registry, f.enemy.specialAttackId);
    f.enemy.attackSlotHitValues = FindHitValues(registry, f.enemy.attackSlotId);
    f.enemy.stepHitValues = FindHitValues(registry, f.enemy.stepId);
    f.enemy.dropItemHitValues = FindHitValues(registry, f.enemy.dropItemId);
    // Fills the null clip pointers left by ParseEnemyKind; order and durations stay as parsed.
    for (FighterData::TimedClip& c : f.enemy.specialAttackClips)
        c.clip = registry.Find<engine::AnimationClip>(engine::AnimationClip::kType, c.clipId);
    if (!f.enemy.dashMovementId.empty())
        f.enemy.dashMovement =
            registry.Find<ContinuousMovementData>(ContinuousMovementData::kType, f.enemy.dashMovementId);
    if (!f.enemy.kindKnockUpId.empty())
        f.enemy.kindKnockUp = FighterMotionData::FindKnockUpCurve(f.enemy.kindKnockUpId, registry);
    if (!f.enemy.jumpClipId.empty())
        f.enemy.jumpClip =
            registry.Find<engine::AnimationClip>(engine::AnimationClip::kType, f.enemy.jumpClipId);
    // Only the existence of the boss record is checked, and no pointer is stored. An id is
    // accepted unchecked where the type is not registered.
    if (!f.enemy.bossDataId.empty() && registry.IsRegistered("bossData") &&
        !registry.Contains("bossData", f.enemy.bossDataId))
        ctx.Error("enemy.bossData", "refers to the unknown bossData \"" + f.enemy.bossDataId + "\"");
    for (std::size_t i = 0; i < f.enemy.indicatorIds.size(); ++i)
        if (registry.IsRegistered("indicatorData") &&
            !registry.Contains("indicatorData", f.enemy.indicatorIds[i]))
            ctx.Error("enemy.indicators", "[" + std::to_string(i) +
                                              "] refers to the unknown indicatorData \"" +
                                              f.enemy.indicatorIds[i] + "\"");
    // The wind-up clip counts as present if either the linked pointer or the parsed id is there.
    // The ids are searched because the clips may not have been linked yet, when the pointer would
    // still be null.
    if (f.enemy.kind == EnemyKind::CHARGER && f.actionClips) {
        bool hasCharge = f.actionClips->chargeAttackClip != nullptr;
        for (const auto& [field, clip] : f.actionClips->sourceIds.singles)
            hasCharge = hasCharge || (field == "chargeAttackClip" && !clip.empty());
        if (!hasCharge)
            ctx.Error("actionClips", "charger \"" + f.id + "\": actionClips \"" + f.actionClipsId +
                                         "\" has no chargeAttackClip (its wind-up)");
    }
    f.summon.basicAttackHitValues = FindHitValues(registry, f.summon.basicAttackId);
    f.summon.attackSlotHitValues = FindHitValues(registry, f.summon.attackSlotId);
    f.dodgeMovement = f.dodgeMovementId.empty() ? nullptr
                                                : registry.Find<ContinuousMovementData>(
                                                      ContinuousMovementData::kType, f.dodgeMovementId);

    // Each combo step needs its own hit definition: with a maxAttackCounter of 4, three ids are an
    // error, while five pass. The ids are counted rather than the resolved pointers, so an unknown
    // id does not also show up here as a missing step.
    const int steps = f.actionStats.maxAttackCounter;
    if (static_cast<int>(f.attackHitValueIds.size()) < steps)
        ctx.Error("attackHitValues", "fighter \"" + f.id + "\" has " +
                                         std::to_string(f.attackHitValueIds.size()) +
                                         " hit definitions for its " + std::to_string(steps) +
                                         " combo steps (maxAttackCounter)");
    if (f.actionClips) {
        // The clips' own link step may not have run yet; their parsed list has the same length.
        std::size_t clips = f.actionClips->mAttackClips.empty() ? f.actionClips->sourceIds.attackClips.size()
                                                                : f.actionClips->mAttackClips.size();
        // The count is cast to int because steps is signed; compared as unsigned, a negative
        // counter would turn into a huge number. The giant's test comes second, so a record gets
        // one of the two messages: two clips with a counter of 2 pass here and fail there, while a
        // counter of 3 fails here.
        if (static_cast<int>(clips) < steps)
            ctx.Error("actionClips", "fighter \"" + f.id + "\": actionClips \"" + f.actionClipsId +
                                         "\" holds " + std::to_string(clips) +
                                         " attack clips, fewer than its maxAttackCounter " +
                                         std::to_string(steps));
        else if (f.kind == FighterData::Kind::ENEMY && f.enemy.kind == EnemyKind::TAONG_G && clips < 3)
            ctx.Error("actionClips", "fighter \"" + f.id + "\": actionClips \"" + f.actionClipsId +
                                         "\" holds " + std::to_string(clips) +
                                         " attack clips; the mud giant's dash plays the third");
    }
}

}  // namespace

// Call it on a linked record, since actionClips is null before Link. Body box, speeds, hit values
// and the enemy or summon part are not handed over here.
void FighterData::ApplyTo(Character& character, CharacterAction& action) const {
    character.element = element;
    character.hpStatGrowth = hpStatGrowth;
    character.attackStatGrowth = attackStatGrowth;
    character.dropCount = dropCount;
    action.battleStats = actionStats;
    action.actionClips = actionClips;
}

// Gives the registry's result back as it is and adds no warning of its own for an unknown id.
const FighterData* FighterData::Find(std::string_view id, const engine::DataRegistry& data) {
    return data.Find<FighterData>(kType, id);
}

void FighterData::Register(engine::DataRegistry& data) {
    // Parse checks hit ids against the registry, so that type is registered along with the
    // fighters. The clips, movements and animator controllers that records also refer to are not
    // registered here and have to be added by the caller.
    AttackHitValues::Register(data);
    data.RegisterType<FighterData>(kType, "combat/fighters.json", "fighters", &Parse, &Link);
}
