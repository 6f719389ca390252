/*
 * Equips the giant in two stages: the jump and dash come from the fighter's own data, and the rest
 * from a separate record found under the fighter's id. Mud hands are registered as templates,
 * while the long arm and the tantrum's fists are built at once and hidden under the body. BuildArm
 * makes the chain and fist for both kinds of arm, and the caller then adds hit values and limits.
 * The action ends up holding the long arm and the controller of the fists, and the arms point back
 * to the action.
 */
#include "stage/bosses/TaongGAssembly.h"

#include <string>

#include "combat/arms/TaongGBurstArm.h"
#include "combat/arms/TaongGLongArm.h"
#include "combat/fighter/Character.h"
#include "combat/skills/AnimationSkill.h"
#include "combat/skills/CooldownSkillData.h"
#include "combat/skills/SummonSkill.h"
#include "enemies/bosses/TaongGData.h"
#include "enemies/bosses/TaongGMudHand.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/data/DataRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/util/Log.h"
#include "stage/bosses/BossSkills.h"

using engine::GameObject;

namespace {

constexpr float kArmHeight = 0.7f;  // the arms leave the giant at its chest

// The orders used here are 4 for mud hands, 5 for chains and 6 for fists, so an arm's fist sorts
// above its chain.
engine::SpriteRenderer* Sprite(GameObject* go, const std::string& sprite, int order) {
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->sortingOrder = order;
    return renderer;
}

// A chain and a fist under `parent`, hidden until thrown.
template <class TArm>
TArm* BuildArm(const std::string& name, engine::Transform* parent, const std::string& chainSprite,
               const std::string& fistSprite) {
    // The root carries the arm component and the height offset; chain and fist are its children,
    // so moving or hiding the root takes both along.
    GameObject* root = GameObject::Create(name);
    root->transform()->SetParent(parent, false);
    root->transform()->SetLocalPosition({0.0f, kArmHeight, 0.0f});
    GameObject* chain = GameObject::Create(name + " Chain");
    chain->transform()->SetParent(root->transform(), false);
    GameObject* fist = GameObject::Create(name + " Fist");
    fist->transform()->SetParent(root->transform(), false);
    auto* arm = root->AddComponent<TArm>();
    arm->chain = Sprite(chain, chainSprite, 5);
    Sprite(fist, fistSprite, 6);
    // The arm gets the fist as a bare transform but the chain as a renderer, because the two
    // fields differ in type.
    arm->hookTransform = fist->transform();
    arm->hitTags = {"Player"};
    // Only the root is switched off, so activating it alone brings back the whole arm.
    root->SetActive(false);
    return arm;
}

// The record's id and the hand's index keep names apart: id "giant" with index 2 gives
// "taong_g/giant/mud_hand_2".
std::string HandTemplateName(const std::string& id, std::size_t index) {
    return "taong_g/" + id + "/mud_hand_" + std::to_string(index);
}

void RegisterHands(const TaongGData& d, TaongGEnemyAction& action) {
    for (std::size_t i = 0; i < d.hands.size(); ++i) {
        const std::string name = HandTemplateName(d.id, i);
        // Points into the record's list of hands, so the list must not be resized or freed while
        // the template can still be built from.
        const TaongGData::Hand* hand = &d.hands[i];
        engine::Templates::Register(name, [hand, name] {
            GameObject* go = GameObject::Create("Mud Hand");
            Sprite(go, hand->sprite, 4);
            auto* mud = go->AddComponent<TaongGMudHand>();
            mud->hitValues = hand->hitValues;
            mud->strikeDelay = hand->strikeDelay;
            mud->lifetime = hand->lifetime;
            go->SetActive(false);
            return go;
        });
        // Added in the same order as the record's hands, so an index into one list fits the other.
        action.hands.emplace_back(name);
    }
}

}  // namespace

FighterParts AssembleTaongG(FighterParts f, const FighterData& data) {
    auto* action = static_cast<TaongGEnemyAction*>(f.action);
    auto* movement = static_cast<TaongGEnemyMovement*>(f.movement);
    const FighterData::EnemyFields& e = data.enemy;
    // The jump and dash come before the record lookup, so a giant without a record still has them.
    movement->jumpClip = e.jumpClip;
    if (e.dashMovement) action->dashAttackContinuousMovement = *e.dashMovement;
    // The aim written into the dash is its direction, whatever the facing.
    action->dashAttackContinuousMovement.hasOwnRotation = true;
    // These flags follow the copy of the dash, which would otherwise overwrite them; they also
    // apply when the fighter's data has no dash of its own.
    action->dashAttackContinuousMovement.isTowardFacingDirection = false;

    const TaongGData* d = TaongGData::Find(data.id, engine::DataRegistry::Main());
    if (!d) {
        engine::Log::Error("FighterBuilder: no taongG record \"" + data.id + "\" in data/combat/bosses.json");
        return f;
    }
    if (auto* anim = dynamic_cast<TaongGEnemyAnimationController*>(f.anim))
        anim->mudUpperCutAttackIndexs = d->mudUpperCutAttackIndexs;
    // The hands' templates are registered before the skills that follow are added.
    RegisterHands(*d, *action);
    action->mudUppercutRangeAlignement = d->mudUppercutRangeAlignement;
    action->longArmAttackHitValues = d->longArmAttackHitValues;
    action->longArmSpeed = d->longArmSpeed;
    action->burstArmWaves = d->waves;
    action->mudUpperCutIndicatorIndex = d->mudUpperCutIndicatorIndex;
    action->tantrumIndicatorIndex = d->tantrumIndicatorIndex;
    action->dashIndicatorIndex = d->dashIndicatorIndex;

    action->summonDupple = bosses::AddSkill<SummonSkill>(d->summonDupple, *f.body, f.character);
    action->mudUpperCut = bosses::AddSkill<AnimationSkill>(d->mudUpperCut, *f.body, f.character);
    action->longArmAttack = bosses::AddSkill<AnimationSkill>(d->longArmAttack, *f.body, f.character);
    action->dashAttack = bosses::AddSkill<CoolingDownSkill>(d->dashAttack, *f.body, f.character);

    auto* arm = BuildArm<TaongGLongArm>(f.body->name() + " Long Arm", f.body->transform(), "mud_giant_chain",
                                        "mud_giant_fist");
    arm->action = action;
    // Shares the fighter's own box with the arm; no new collider is made for it.
    arm->collider2D = f.box;
    arm->fistHitValues = d->longArmFistHitValues;
    arm->onMaxDelay = d->longArmOnMaxDelay;
    arm->isBossArm = true;
    // The callback holds a plain pointer, so the action must live for as long as the arm can call
    // it.
    arm->onEndLongArm = [action] { action->EndLongArm(); };
    action->longArm = arm;

    // Groups the tantrum's fists under one object with their controller. This holder stays active,
    // and each fist below it is switched off on its own.
    GameObject* fists = GameObject::Create(f.body->name() + " Tantrum Fists");
    fists->transform()->SetParent(f.body->transform(), false);
    auto* burst = fists->AddComponent<TaongGBurstController>();
    burst->armSpeed = d->burstArmSpeed;
    // Names count from zero: with burstArms at 8 the fists are numbered 0 to 7. A count of zero or
    // less builds none and leaves the controller with no arms.
    for (int i = 0; i < d->burstArms; ++i) {
        auto* fist =
            BuildArm<TaongGBurstArm>(f.body->name() + " Tantrum Fist " + std::to_string(i),
                                     fists->transform(), "mud_giant_mud_chain", "mud_giant_mud_fist");
        fist->action = action;
        fist->fistHitValues = d->burstFistHitValues;
        fist->onMaxDelay = d->burstOnMaxDelay;
        fist->maxLength = d->burstMaxLength;
        burst->arms.emplace_back(fist);
    }
    // Handed over once the list of arms is complete.
    action->burstController = burst;
    return f;
}
