/*
 * Turns skill records into components in stages. Parse reads a record and keeps its references as
 * ids, Link resolves the hit values and the clip into pointers and checks the summon templates,
 * and AddTo builds the component the record calls for and copies the values over. AddTo chooses by
 * the linked animationClip pointer, not by its id, so it must run after Link. Register hands Parse
 * and Link to the registry.
 */
#include "combat/skills/CooldownSkillData.h"

#include "combat/fighter/Character.h"
#include "combat/fighter/FighterData.h"
#include "combat/hits/AttackHitValues.h"
#include "combat/skills/AnimationSkill.h"
#include "combat/skills/SummonSkill.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/data/DataReader.h"
#include "engine/data/DataRegistry.h"

namespace {

// The place in this list is the stored value, so "HARD" is 2. CoolingDownSkill::CanBeUsed compares
// that number with the stage's difficulty, so the order has to stay ascending.
const std::vector<std::string_view> kDifficulties = {"EASY", "MEDIUM", "HARD"};
// Same order as SummonPosition::PositionType, because Placement::Read casts the index:
// "TARGET_PLAYER" is 3 in both.
const std::vector<std::string_view> kPositionTypes = {"RANDOM_IN_BOUNDS", "RANDOM_OUT_BOUNDS",
                                                      "RANDOM_DEFINED_POINTS", "TARGET_PLAYER"};

CooldownSkillData::Summon ParseSummon(const engine::DataReader& r) {
    CooldownSkillData::Summon s;
    s.templates = r.StringList("templates", 1);
    // Each optional field passes its present value as the default, so the initializers in the
    // struct are the one place where defaults are set.
    s.count = r.OptInt("count", s.count, 0);
    s.maxCount = r.OptInt("maxCount", s.maxCount, 0);
    s.randomCount = r.OptBool("randomCount", s.randomCount);
    // Tested only for a random count, the one case in which StartSummon reads maxCount. A count of
    // 4 with maxCount left at 3 is accepted when fixed and an error when random.
    if (s.randomCount && s.maxCount < s.count) r.Error("maxCount", "is below count");
    s.hasLimit = r.OptBool("hasLimit", s.hasLimit);
    s.summonLimitCount = r.OptInt("summonLimitCount", s.summonLimitCount, 0);
    s.countActiveOnly = r.OptBool("countActiveOnly", s.countActiveOnly);
    s.position = CooldownSkillData::Placement::Read(r.OptObject("position"), CooldownSkillData::Placement{});
    return s;
}

CooldownSkillData Parse(engine::DataReader& r) {
    CooldownSkillData d;
    d.id = r.RecordId();
    d.cooldown = r.OptFloat("cooldown", d.cooldown, 0.0f, 3600.0f);
    d.difficulty = r.OptEnum("difficulty", kDifficulties, d.difficulty);
    d.windUp = r.OptFloat("windUp", d.windUp, 0.0f);
    d.radialRange = r.OptFloat("radialRange", d.radialRange, 0.0f);
    d.hasStack = r.OptBool("hasStack", d.hasStack);
    // A stacking skill needs at least one use to begin with: at 0 CanBeUsed would refuse it, no
    // cooldown would ever start, and only the end of a cooldown refills the stack.
    d.maxStack = r.OptInt("maxStack", d.maxStack, d.hasStack ? 1 : 0);
    // Read after maxStack, which is its default: a record with maxStack 3 and no stack starts with
    // 3 uses.
    d.stack = r.OptInt("stack", d.maxStack, d.hasStack ? 1 : 0);
    d.isUnlocked = r.OptBool("isUnlocked", d.isUnlocked);
    d.chargeAttackHitValuesId = r.OptRef("chargeAttackHitValues", AttackHitValues::kType).id;
    d.customAnimControllerId = r.OptRef("customAnimController", engine::AnimatorController::kType).id;
    d.animationClipId = r.OptRef("animationClip", engine::AnimationClip::kType).id;
    d.hasSummon = r.Has("summon");
    if (d.hasSummon) d.summon = ParseSummon(r.Object("summon"));
    return d;
}

void Link(CooldownSkillData& d, engine::DataLinkContext& ctx) {
    engine::DataRegistry& registry = ctx.registry();
    // An empty id means that the record named nothing, so the pointer stays null without a lookup.
    d.chargeAttackHitValues =
        d.chargeAttackHitValuesId.empty()
            ? nullptr
            : registry.Find<AttackHitValues>(AttackHitValues::kType, d.chargeAttackHitValuesId);
    d.animationClip = d.animationClipId.empty() ? nullptr
                                                : registry.Find<engine::AnimationClip>(
                                                      engine::AnimationClip::kType, d.animationClipId);
    // Without a summon the template list is empty and the loop does nothing. The index in the
    // message counts from 0, so the second template is reported as [1].
    for (std::size_t i = 0; i < d.summon.templates.size(); ++i) {
        const FighterData* f = FighterData::Find(d.summon.templates[i], registry);
        if (!f || f->kind == FighterData::Kind::PLAYER)
            ctx.Error("summon.templates", "[" + std::to_string(i) + "] \"" + d.summon.templates[i] +
                                              "\" is not a fighter of kind SUMMON or ENEMY");
    }
}

}  // namespace

CoolingDownSkill* CooldownSkillData::AddTo(engine::GameObject& owner, Character* caster) const {
    CoolingDownSkill* skill = nullptr;
    // A summon takes precedence: a record with both a summon and a clip becomes a SummonSkill, and
    // the clip is not passed on.
    if (hasSummon) {
        auto* s = owner.AddComponent<SummonSkill>();
        for (const std::string& t : summon.templates) s->summonTemplates.emplace_back(SummonTemplateName(t));
        s->count = summon.count;
        s->maxCount = summon.maxCount;
        s->randomCount = summon.randomCount;
        s->hasLimit = summon.hasLimit;
        s->summonLimitCount = summon.summonLimitCount;
        s->countActiveOnly = summon.countActiveOnly;
        // The placement is a component of its own on the same owner, and the skill only points to
        // it.
        auto* position = owner.AddComponent<SummonPosition>();
        summon.position.ApplyTo(*position);
        s->summonPosition = position;
        skill = s;
    } else if (animationClip) {
        auto* a = owner.AddComponent<AnimationSkill>();
        a->animationClip = animationClip;
        skill = a;
    } else {
        skill = owner.AddComponent<CoolingDownSkill>();
    }
    // The fields shared by the three kinds are set once, after the branch. cdTime is not among
    // them, so the new skill starts with no cooldown running.
    skill->caster = caster;
    skill->chargeAttackHitValues = chargeAttackHitValues;
    // Link leaves this id alone. The controller is looked up here because the skill holds it by
    // shared_ptr, while the hit values and the clip are plain pointers it does not own.
    if (!customAnimControllerId.empty())
        skill->customAnimController = engine::DataRegistry::Main().FindShared<engine::AnimatorController>(
            engine::AnimatorController::kType, customAnimControllerId);
    skill->difficulty = difficulty;
    skill->windUp = windUp;
    skill->cooldown = cooldown;
    skill->radialRange = radialRange;
    skill->hasStack = hasStack;
    skill->stack = stack;
    skill->maxStack = maxStack;
    skill->isUnlocked = isUnlocked;
    return skill;
}

CooldownSkillData::Placement CooldownSkillData::Placement::Read(const engine::DataReader& r,
                                                                const Placement& fallback) {
    // Starting from the fallback lets a record change one part: with only "offset" given, the type
    // and both spacings stay as they were.
    Placement p = fallback;
    p.type = static_cast<SummonPosition::PositionType>(
        r.OptEnum("type", kPositionTypes, static_cast<int>(p.type)));
    // Tested on the merged value, so this type is refused when it comes from the fallback too.
    if (p.type == SummonPosition::PositionType::RANDOM_DEFINED_POINTS)
        r.Error("type", "RANDOM_DEFINED_POINTS needs scene points; a record cannot name them");
    p.offset = r.OptVector2("offset", p.offset);
    p.isFacingRelevant = r.OptBool("isFacingRelevant", p.isFacingRelevant);
    p.minSpacing = r.OptVector2("minSpacing", p.minSpacing);
    p.maxSpacing = r.OptVector2("maxSpacing", p.maxSpacing);
    return p;
}

// Leaves points, clampX and clampY of the component as they are, since a record has no fields for
// them.
void CooldownSkillData::Placement::ApplyTo(SummonPosition& position) const {
    position.type = type;
    position.offset = offset;
    position.isFacingRelevant = isFacingRelevant;
    position.minSpacing = minSpacing;
    position.maxSpacing = maxSpacing;
}

const CooldownSkillData* CooldownSkillData::Find(std::string_view id, const engine::DataRegistry& data) {
    return data.Find<CooldownSkillData>(kType, id);
}

void CooldownSkillData::Register(engine::DataRegistry& data) {
    data.RegisterType<CooldownSkillData>(kType, "combat/skills.json", "cooldownSkills", &Parse, &Link);
}
