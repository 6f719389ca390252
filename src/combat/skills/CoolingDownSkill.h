#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AnimatorController;
}
class AttackHitValues;
class Character;
struct MultiAnimationClipModifier;

// A move a caster may use only now and then: it knows whether it may be used (its cooldown, its
// stacks, the lowest difficulty it shows on, its unlock switch) and what using it starts (the
// cooldown, a swap of the caster's state machine). The caster's own code decides when to try it
// and what attack to play: CanBeUsed, then Activate, then the caster's attack, and
// ResetAnimatorController when the move ends.
//
// The cooldown stands still while the battle is paused and while the caster has lost control
// (a frozen fighter's cooldowns wait for it). Without a game manager (a scene started on its
// own) the difficulty test is skipped.
class CoolingDownSkill : public engine::Component {
public:
    const AttackHitValues* chargeAttackHitValues = nullptr;  // the reach IsInRange casts
    engine::Ref<Character> caster;
    std::shared_ptr<const engine::AnimatorController> customAnimController;  // may be empty
    const MultiAnimationClipModifier* customeAnimations = nullptr;           // read by casters
    // The caster's controller from before the custom one went on.
    std::shared_ptr<const engine::AnimatorController> defaultAnimController;
    int difficulty = 0;  // StageInfo::Difficulty: the lowest it is used on
    float windUp = 0.0f;
    float cooldown = 1.0f;
    float cdTime = 0.0f;  // seconds left; ready at 0
    float radialRange = 0.0f;
    bool hasStack = false;
    int stack = 1;     // uses left before the cooldown starts
    int maxStack = 1;  // uses given back when it ends
    bool isUnlocked = true;

    bool isCoolingDown() const { return cdTime > 0.0f; }

    // --- Virtual operations, in slot order ----------------------------------------------------
    // False on a lower difficulty, without a stack left, while cooling down or while locked.
    virtual bool CanBeUsed();
    // Spends a use; the last one (or any, without stacks) starts the cooldown; then the custom
    // state machine goes on.
    virtual void Activate();

    void StartCD() { cdTime = cooldown; }
    // The custom state machine on the caster's animator. What was on before is kept, unless it is
    // the custom one itself (a second use before the reset), so the reset finds the original.
    void ApplyAnimatorController();
    void ResetAnimatorController();
    // A hit box of target lies in chargeAttackHitValues' box cast from the caster.
    bool IsInRange(Character* target);
    // The reach test casters share: the box of `values` cast from `from` (its own box left out,
    // blocking and unhittable boxes kept) holds a hit box of `target`.
    static bool Reaches(const AttackHitValues* values, Character* from, Character* target);
    // The caster is frozen (its controller has lost control) or the battle is paused.
    bool IsHeld() const;

    void Update() override;

    virtual ~CoolingDownSkill() = default;
};
