/*
 * Gives an assembled enemy its skills, dashes and a second, switched-off body for its rage form.
 * The facade it arrives with is kept as the normal one, and BuildRageBody makes another that
 * drives the same action and movement, so both forms share one fighter. Dash settings are copied
 * from the record first and then have their direction flags forced. The mines' shared template is
 * registered before the skills are added.
 */
#include "stage/bosses/GenBantayAssembly.h"

#include "combat/skills/CooldownSkillData.h"
#include "combat/skills/SummonSkill.h"
#include "enemies/bosses/GenBantayData.h"
#include "enemies/kinds/HazzardProximity.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/data/DataRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/util/Log.h"
#include "stage/bosses/BossSkills.h"

using engine::GameObject;

namespace {

// Wraps a clip with its frame count. A count of 12 replaces the wrapper's own value, while 0 or
// less leaves that value as the constructor set it.
ModifiedClip Retimed(const GenBantayData::Clip& c) {
    ModifiedClip clip(c.clip);
    if (c.targetFrameCount > 0) clip.targetFrameCount = c.targetFrameCount;
    return clip;
}

// The rage form's body: its own sprite, state machine and facade beside the normal one.
GenBantayEnemyAnimationController* BuildRageBody(const FighterParts& f, const GenBantayData& d) {
    // A child of the fighter's body, so it moves with the body whichever form is showing.
    GameObject* rage = GameObject::Create(f.body->name() + " Rage Visual");
    rage->transform()->SetParent(f.body->transform(), false);
    auto* sprite = rage->AddComponent<engine::SpriteRenderer>();
    if (!d.rageSprite.empty()) sprite->SetSprite(d.rageSprite);
    auto* animator = rage->AddComponent<engine::Animator>();
    if (auto controller = engine::DataRegistry::Main().FindShared<engine::AnimatorController>(
            engine::AnimatorController::kType, d.rageAnimatorControllerId))
        animator->SetController(std::move(controller));
    auto* anim = rage->AddComponent<GenBantayEnemyAnimationController>();
    anim->spriteRenderer = sprite;
    anim->animator = animator;
    // The new facade is wired by hand to the action and movement the fighter already has; no
    // second set is made.
    anim->characterAction = f.action;
    anim->characterMovement = f.movement;
    // Done last, once the facade is fully wired, so the fighter begins with its normal form
    // showing.
    rage->SetActive(false);
    return anim;
}

}  // namespace

FighterParts AssembleGenBantay(FighterParts f, const FighterData& data) {
    auto* action = static_cast<GenBantayEnemyAction*>(f.action);
    // Set before the record is looked up, so the action has its normal facade even when the lookup
    // fails. Both casts are unchecked: the fighter must have been built with these classes.
    action->normalAnimationController = static_cast<GenBantayEnemyAnimationController*>(f.anim);
    const GenBantayData* d = GenBantayData::Find(data.id, engine::DataRegistry::Main());
    if (!d) {
        engine::Log::Error("FighterBuilder: no genBantay record \"" + data.id +
                           "\" in data/combat/bosses.json");
        return f;
    }
    // The template has one fixed name, so the first dog to be assembled registers it and later
    // ones skip this.
    if (!engine::Templates::Has(HazzardProximity::kTemplateName)) HazzardProximity::RegisterTemplate();
    action->dashHitValues = d->dashHitValues;
    if (d->dashMovement) action->dashAttackContinuousMovement = *d->dashMovement;
    if (d->rageDashMovement) action->dashAttackRageContinuousMovement = *d->rageDashMovement;
    // The aim written into the dashes is their direction, whatever the facing.
    for (ContinuousMovementData* run :
         {&action->dashAttackContinuousMovement, &action->dashAttackRageContinuousMovement}) {
        // Has to follow the copies above, which replace the whole struct and with it these two
        // flags. It also covers a dash the record leaves out, which keeps its other defaults.
        run->hasOwnRotation = true;
        run->isTowardFacingDirection = false;
    }
    // Appended in the record's order, each with its frame count applied; the special clips below
    // carry a desired duration instead.
    for (const GenBantayData::Clip& c : d->rageAttacks) action->rageAttacks.push_back(Retimed(c));
    for (const GenBantayData::Clip& c : d->rageSpecialClips)
        action->mClipSpecialAttackRage.clips.push_back({c.clip, c.desiredDuration});
    action->onChargeWallHitEffects = d->wallEffects;

    GameObject& body = *f.body;
    action->bark = bosses::AddSkill<CoolingDownSkill>(d->bark, body, f.character);
    action->doubleDash = bosses::AddSkill<CoolingDownSkill>(d->doubleDash, body, f.character);
    action->trippleDash = bosses::AddSkill<CoolingDownSkill>(d->trippleDash, body, f.character);
    action->rageMode = bosses::AddSkill<CoolingDownSkill>(d->rageMode, body, f.character);
    action->barkMinesSummon = bosses::AddSkill<SummonSkill>(d->barkMines, body, f.character);
    action->barkMinesSummon2 = bosses::AddSkill<SummonSkill>(d->barkMines2, body, f.character);
    action->dashMinesSummon = bosses::AddSkill<SummonSkill>(d->dashMines, body, f.character);
    action->dashMinesSummon2 = bosses::AddSkill<SummonSkill>(d->dashMines2, body, f.character);
    action->rageAnimationController = BuildRageBody(f, *d);
    return f;
}
