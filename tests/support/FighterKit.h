#pragma once
// Fighters assembled in code for the movement, knock-up, animation and projectile tests.
#include <memory>
#include <string>
#include <vector>

#include "combat/animation/AnimationController.h"
#include "combat/animation/AnimatorParameters.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterAction.h"
#include "combat/fighter/CharacterMovement.h"
#include "combat/fighter/FighterParts.h"
#include "combat/fighter/KnockUpController.h"
#include "combat/hits/HitBox.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"

namespace fighter_kit {

using namespace engine;

// Every parameter the animation facade sets, and the camera shake's and the vertical
// projectile's that some tests put on the same animator, on a controller without states, so
// tests can read back what was written (triggers stay set: nothing consumes them).
inline std::shared_ptr<AnimatorController> FacadeParameters() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "facade_parameters";
    using T = AnimatorControllerParameterType;
    auto add = [&c](const char* name, T type) {
        AnimatorControllerParameter p;
        p.name = name;
        p.type = type;
        c->parameters.push_back(p);
    };
    for (const AnimatorParameters::Parameter& p : AnimatorParameters::kAll) add(p.name, p.type);
    add("shake", T::Trigger);
    add("is launching", T::Bool);
    return c;
}

// An action that records what the movement and the knock-up ask of it.
struct RecordingAction : CharacterAction {
    int downCalls = 0;
    int grabChecks = 0;
    std::vector<HitBox*> tried;  // targets handed to TryHit, in order
    int hasHitCalls = 0;
    int lastHitCount = 0;
    void Down(bool isAbsolute) override {
        ++downCalls;
        CharacterAction::Down(isAbsolute);
    }
    void CheckGrab() override { ++grabChecks; }
    HitBox::HitResult TryHit(HitBox* hitBox, const AttackHitValues* values,
                             const HitBox::HitProperties& props) override {
        tried.push_back(hitBox);
        return CharacterAction::TryHit(hitBox, values, props);
    }
    void OnHasHitEffect(int hitCount, int total, const HitBox::KillResult& kills,
                        const AttackHitValues* values) override {
        ++hasHitCalls;
        lastHitCount = hitCount;
        CharacterAction::OnHasHitEffect(hitCount, total, kills, values);
    }
};

// Links a fighter's parts as the fighter templates do (see LinkFighterParts).
template <class F>
void LinkParts(const F& f) {
    LinkFighterParts(f);
}

struct Fighter {
    GameObject* go = nullptr;
    GameObject* visual = nullptr;  // the lifted child
    Character* character = nullptr;
    RecordingAction* action = nullptr;
    CharacterMovement* movement = nullptr;
    KnockUpController* knockUp = nullptr;
    AnimationController* anim = nullptr;
    Animator* animator = nullptr;
    Rigidbody2D* rb = nullptr;
    BoxCollider2D* box = nullptr;
    HitBox* hitBox = nullptr;

    Vector2 position() const { return go->transform()->position().xy(); }
};

// A fighter of kind TCharacter with a movement of kind TMovement, on the "Characters" layer,
// wired the way the fighter templates wire theirs. Step once before driving it (Start runs then).
template <class TCharacter = Character, class TMovement = CharacterMovement>
Fighter MakeFighter(const std::string& name, Vector2 position, const std::string& tag = "Enemy",
                    Vector2 boxSize = {0.5f, 0.5f}) {
    Fighter f;
    f.go = GameObject::Create(name);
    f.go->SetTag(tag);
    f.go->SetLayer(LayerMask::NameToLayer("Characters"));
    f.go->transform()->SetPosition(position);
    f.visual = GameObject::Create(name + " visual");
    f.visual->transform()->SetParent(f.go->transform(), false);
    f.rb = f.go->AddComponent<Rigidbody2D>();
    f.rb->SetFreezeRotation(true);
    f.box = f.go->AddComponent<BoxCollider2D>();
    f.box->SetSize(boxSize);
    f.character = f.go->AddComponent<TCharacter>();
    f.action = f.go->AddComponent<RecordingAction>();
    f.movement = f.go->AddComponent<TMovement>();
    f.knockUp = f.go->AddComponent<KnockUpController>();
    f.animator = f.go->AddComponent<Animator>();
    f.animator->SetController(FacadeParameters());
    f.anim = f.go->AddComponent<AnimationController>();
    f.hitBox = f.go->AddComponent<HitBox>();

    LinkParts(f);
    return f;
}

}  // namespace fighter_kit
