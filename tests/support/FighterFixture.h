#pragma once
// Fighters assembled in code for the fighter core, hit box and damage pipeline tests.
#include <memory>
#include <string>
#include <vector>

#include "combat/animation/ActionClips.h"
#include "combat/animation/AnimationController.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterAction.h"
#include "combat/fighter/CharacterMovement.h"
#include "combat/fighter/KnockUpController.h"
#include "combat/hits/AttackHitValues.h"
#include "combat/hits/HitBox.h"
#include "combat/vitals/Vital.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "support/FighterKit.h"

namespace fighter_fixture {

using namespace engine;

// The facade's parameters, on a controller without states (shared with the movement tests' kit).
using fighter_kit::FacadeParameters;

// A hit box that remembers the damage numbers it was asked to show.
struct RecordingHitBox : HitBox {
    struct Shown {
        int damage;
        DamageTextType type;
    };
    std::vector<Shown> shown;
    void ShowDamage(int damage, DamageTextType type) override {
        shown.push_back({damage, type});
        HitBox::ShowDamage(damage, type);
    }
};

// What a fighter's action saw when a hit reached it.
struct Reaction {
    float hpAtReaction = -1;
    bool deadAtReaction = false;
    int count = 0;
};

// An action that records its hit reactions and can be told to crit.
template <class TAction = CharacterAction>
struct RecordingAction : TAction {
    bool crits = false;
    Reaction reaction;
    int hasHitCalls = 0;
    int lastHitCount = 0;
    int lastTotalDamage = 0;
    HitBox::KillResult lastKills;
    bool CanCrit(AttackType type) override { return crits || TAction::CanCrit(type); }
    void OnBeingHit(Transform* source, const OnHitEffect* effect) override {
        Character* c = this->character();
        reaction.hpAtReaction = c && c->hpVital ? c->hpVital->current : -1.0f;
        reaction.deadAtReaction = this->isDead;
        ++reaction.count;
        TAction::OnBeingHit(source, effect);
    }
    void OnHasHitEffect(int hitCount, int total, const HitBox::KillResult& kills,
                        const AttackHitValues* v) override {
        ++hasHitCalls;
        lastHitCount = hitCount;
        lastTotalDamage = total;
        lastKills = kills;
        TAction::OnHasHitEffect(hitCount, total, kills, v);
    }
};

template <class TCharacter, class TAction, class TVital>
struct Fighter {
    GameObject* go = nullptr;
    TCharacter* character = nullptr;
    RecordingAction<TAction>* action = nullptr;
    CharacterMovement* movement = nullptr;
    KnockUpController* knockUp = nullptr;
    AnimationController* anim = nullptr;
    Animator* animator = nullptr;
    BoxCollider2D* box = nullptr;
    RecordingHitBox* hitBox = nullptr;
    TVital* hp = nullptr;
};

// A fighter on the "Characters" layer, wired as the templates wire theirs, with a fixed base
// attack and HP (curves of one level). Step once before driving it: Start runs then.
template <class TCharacter = Character, class TAction = CharacterAction, class TVital = Vital>
Fighter<TCharacter, TAction, TVital> MakeFighter(
    const std::string& name, Vector2 position,
    WeaknessTriangle::Element element = WeaknessTriangle::Element::ROCK, int baseAttack = 40, int hp = 1000,
    const std::string& tag = "Enemy") {
    Fighter<TCharacter, TAction, TVital> f;
    f.go = GameObject::Create(name);
    f.go->SetTag(tag);
    f.go->SetLayer(LayerMask::NameToLayer("Characters"));
    f.go->transform()->SetPosition(position);
    f.box = f.go->template AddComponent<BoxCollider2D>();
    f.box->SetSize({0.5f, 0.5f});
    f.character = f.go->template AddComponent<TCharacter>();
    f.action = f.go->template AddComponent<RecordingAction<TAction>>();
    f.movement = f.go->template AddComponent<CharacterMovement>();
    f.knockUp = f.go->template AddComponent<KnockUpController>();
    f.animator = f.go->template AddComponent<Animator>();
    f.animator->SetController(FacadeParameters());
    f.anim = f.go->template AddComponent<AnimationController>();
    f.hitBox = f.go->template AddComponent<RecordingHitBox>();
    f.hp = f.go->template AddComponent<TVital>();

    f.character->element = element;
    f.character->attackStatGrowth.maxLevel = 1;
    f.character->attackStatGrowth.firstLevelValue = baseAttack;
    f.character->hpStatGrowth.maxLevel = 1;
    f.character->hpStatGrowth.firstLevelValue = hp;
    fighter_kit::LinkParts(f);
    return f;
}

// An attack definition in code: a box of `size` centred `offset` in front of the caster.
inline std::shared_ptr<AttackHitValues> MakeHitValues(int power = 100, Vector2 size = {2, 2},
                                                      float offset = 1, AttackType type = AttackType::BASIC) {
    auto v = std::make_shared<AttackHitValues>();
    v->id = "test_attack";
    v->attackType = type;
    v->powerPercentage = power;
    v->attackHitSize = size;
    v->rightFacingOffset = offset;
    return v;
}

// Clips of the given lengths (frame rate 10) and action clips retimed to their own frame counts.
struct ClipSet {
    std::vector<std::unique_ptr<AnimationClip>> clips;
    ActionClips actionClips;

    const AnimationClip* Add(const std::string& name, float length) {
        auto c = std::make_unique<AnimationClip>();
        c->name = name;
        c->length = length;
        c->frameRate = 10.0f;
        clips.push_back(std::move(c));
        return clips.back().get();
    }
    void AddAttack(float length) { actionClips.mAttackClips.emplace_back(Add("attack", length)); }
};

}  // namespace fighter_fixture
