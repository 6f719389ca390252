/*
 * Loads the mud giant's design data and checks it against the records it depends on. Parse reads
 * hands, arm and burst settings, waves, skills and warning indexes, leaving references as ids.
 * Link turns those ids into pointers, then finds the fighter of the same id to check that each
 * warning index falls inside that fighter's list. Register gives both functions to the registry
 * under the type that Find searches.
 */
#include "enemies/bosses/TaongGData.h"

#include <cmath>

#include "combat/fighter/FighterData.h"
#include "combat/hits/AttackHitValues.h"
#include "combat/skills/CooldownSkillData.h"
#include "engine/data/DataReader.h"
#include "engine/data/DataRegistry.h"
#include "engine/render/SpriteRegistry.h"

namespace {

// The order matters: a wave's difficulty defaults to position 0, EASY, and HARD sits at 2, the
// number the mayor's action compares stageDifficulty with.
const std::vector<std::string_view> kDifficulties = {"EASY", "MEDIUM", "HARD"};

// Keeps just the id; the matching pointer is filled in by Link.
std::string HitValues(const engine::DataReader& r, std::string_view key) {
    return r.Ref(key, AttackHitValues::kType).id;
}

TaongGData Parse(engine::DataReader& r) {
    TaongGData d;
    d.id = r.RecordId();
    // The uppercut raises one of the first two hands.
    for (engine::DataReader& h : r.List("hands", 2)) {
        TaongGData::Hand hand;
        hand.sprite = h.Ref("sprite", engine::SpriteRegistry::kType).id;
        // Optional values fall back to what the field already holds, so a hand's defaults are the
        // initialisers in the Hand struct.
        hand.size = h.OptVector2("size", hand.size);
        hand.hitValuesId = HitValues(h, "hitValues");
        hand.strikeDelay = h.OptFloat("strikeDelay", hand.strikeDelay, 0.0f);
        hand.lifetime = h.OptFloat("lifetime", hand.lifetime, 0.0f);
        // Compared after defaults are applied, so a record can fail through a value it doesn't
        // mention: strikeDelay 0.9 alone is refused, as lifetime stays 0.8. Equal values pass.
        if (hand.lifetime < hand.strikeDelay) h.Error("lifetime", "is shorter than strikeDelay");
        d.hands.push_back(hand);
    }
    d.alignmentId = HitValues(r, "mudUppercutRangeAlignement");
    d.longArmReachId = HitValues(r, "longArmAttackHitValues");
    const engine::DataReader arm = r.Object("longArm");
    d.longArmSpeed = arm.OptFloat("speed", d.longArmSpeed, 0.01f);
    d.longArmOnMaxDelay = arm.OptFloat("onMaxDelay", d.longArmOnMaxDelay, 0.0f);
    d.longArmFistId = HitValues(arm, "fistHitValues");
    const engine::DataReader burst = r.Object("burst");
    d.burstArms = burst.OptInt("arms", d.burstArms, 1);
    d.burstArmSpeed = burst.OptFloat("armSpeed", d.burstArmSpeed, 0.01f);
    d.burstMaxLength = burst.OptFloat("maxLength", d.burstMaxLength, 0.01f);
    d.burstOnMaxDelay = burst.OptFloat("onMaxDelay", d.burstOnMaxDelay, 0.0f);
    d.burstFistId = HitValues(burst, "fistHitValues");
    for (engine::DataReader& w : r.List("waves", 1)) {
        TaongGEnemyAction::BurstArmData wave;
        wave.delay = w.OptFloat("delay", 0.0f, 0.0f);
        // The rotations have no fallback, unlike the wave's delay and difficulty.
        wave.rotations = w.FloatList("rotations", 1);
        wave.difficulty = w.OptEnum("difficulty", kDifficulties, 0);
        d.waves.push_back(wave);
    }
    const engine::DataReader skills = r.Object("skills");
    d.summonDuppleId = skills.Ref("summonDupple", CooldownSkillData::kType).id;
    d.mudUpperCutId = skills.Ref("mudUpperCut", CooldownSkillData::kType).id;
    d.longArmAttackId = skills.Ref("longArmAttack", CooldownSkillData::kType).id;
    d.dashAttackId = skills.Ref("dashAttack", CooldownSkillData::kType).id;
    const engine::DataReader warnings = r.Object("indicators");
    d.mudUpperCutIndicatorIndex = warnings.Int("mudUpperCut", 0);
    d.tantrumIndicatorIndex = warnings.Int("tantrum", 0);
    d.dashIndicatorIndex = warnings.Int("dash", 0);
    const std::vector<float> indexes = r.FloatList("mudUpperCutAttackIndexs", 1);
    for (std::size_t i = 0; i < indexes.size(); ++i) {
        // The list is read as floats, so whole numbers are checked by hand: 3.0 becomes 3, while
        // 2.5 and -1 are reported. For values that pass, the cast below drops nothing.
        if (indexes[i] < 0.0f || indexes[i] != std::floor(indexes[i]))
            r.Error("mudUpperCutAttackIndexs", "[" + std::to_string(i) + "] is not a whole number from 0");
        d.mudUpperCutAttackIndexs.push_back(static_cast<int>(indexes[i]));
    }
    return d;
}

const AttackHitValues* FindHitValues(const engine::DataRegistry& registry, const std::string& id) {
    return registry.Find<AttackHitValues>(AttackHitValues::kType, id);
}

// Accepts 0 up to count - 1: with three warnings, 2 passes and 3 is reported, and with none every
// index fails. The sign is tested first because a negative int turns into a huge number as a
// size_t.
void CheckIndex(engine::DataLinkContext& ctx, const char* field, int index, std::size_t count) {
    if (index >= 0 && static_cast<std::size_t>(index) < count) return;
    ctx.Error(std::string("indicators.") + field,
              std::to_string(index) + " is past the fighter's " + std::to_string(count) + " warning(s)");
}

void Link(TaongGData& d, engine::DataLinkContext& ctx) {
    const engine::DataRegistry& registry = ctx.registry();
    for (TaongGData::Hand& h : d.hands) h.hitValues = FindHitValues(registry, h.hitValuesId);
    d.mudUppercutRangeAlignement = FindHitValues(registry, d.alignmentId);
    d.longArmAttackHitValues = FindHitValues(registry, d.longArmReachId);
    d.longArmFistHitValues = FindHitValues(registry, d.longArmFistId);
    d.burstFistHitValues = FindHitValues(registry, d.burstFistId);
    d.summonDupple = CooldownSkillData::Find(d.summonDuppleId, registry);
    d.mudUpperCut = CooldownSkillData::Find(d.mudUpperCutId, registry);
    d.longArmAttack = CooldownSkillData::Find(d.longArmAttackId, registry);
    d.dashAttack = CooldownSkillData::Find(d.dashAttackId, registry);
    if (d.summonDupple && !d.summonDupple->hasSummon) ctx.Error("skills.summonDupple", "summons nothing");
    // An uppercut record without a clip is refused because the clip supplies the move's length.
    // The pointer is tested first, so an id that found no skill isn't followed.
    if (d.mudUpperCut && d.mudUpperCut->animationClipId.empty())
        ctx.Error("skills.mudUpperCut", "has no animationClip (the uppercut's length)");
    if (d.longArmAttack && d.longArmAttack->animationClipId.empty())
        ctx.Error("skills.longArmAttack", "has no animationClip");

    // The giant's record and its fighter share one id, which is what joins the two. The kind is
    // tested before the enemy part is read, so that part is consulted only for a fighter that is
    // an enemy.
    const FighterData* fighter = FighterData::Find(d.id, registry);
    if (!fighter || fighter->kind != FighterData::Kind::ENEMY ||
        fighter->enemy.kind != FighterData::EnemyKind::TAONG_G) {
        ctx.Error("id", "names no enemy fighter of kind TAONG_G in combat/fighters.json");
        // Without a matching fighter there is no warning list to measure the indexes against, so
        // the checks below are left out.
        return;
    }
    const std::size_t warnings = fighter->enemy.indicatorIds.size();
    CheckIndex(ctx, "mudUpperCut", d.mudUpperCutIndicatorIndex, warnings);
    CheckIndex(ctx, "tantrum", d.tantrumIndicatorIndex, warnings);
    CheckIndex(ctx, "dash", d.dashIndicatorIndex, warnings);
}

}  // namespace

const TaongGData* TaongGData::Find(std::string_view id, const engine::DataRegistry& data) {
    return data.Find<TaongGData>(kType, id);
}

void TaongGData::Register(engine::DataRegistry& data) {
    // The section name "taongG" keeps these records apart from the mayor's, which are read from
    // the same JSON file.
    data.RegisterType<TaongGData>(kType, "combat/bosses.json", "taongG", &Parse, &Link);
}
