#pragma once
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/MethodArg.h"
#include "engine/core/Ref.h"
#include "engine/util/Math.h"

namespace engine {
class Animator;
class SpriteRenderer;
class TextMesh;
}  // namespace engine

class AttackHitValues;
class Character;
class CharacterAction;
class CharacterMovement;
class ClipVolumeData;
class ContinuousMovementData;
class FlippableObjectData;
struct FadeOptionData;
struct GameFlairValuesContainer;
class InstantiatedEffect;

// The one facade through which the combat model speaks to a fighter's animation state
// machine (the parameters of AnimatorParameters.h), and the hooks its clips call back through
// animation events (hit frames, sounds, spawned effects, invulnerability windows, swap ends).
// Also keeps the armour status icon and the invulnerability blink.
class AnimationController : public engine::Component {
public:
    engine::Ref<CharacterAction> characterAction;
    engine::Ref<CharacterMovement> characterMovement;
    engine::Ref<engine::SpriteRenderer> statusIconRenderer;  // optional
    engine::Ref<engine::TextMesh> armorStatusText;
    bool randomsFlinch = true;
    int flinchVariationsCount = 1;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Vector3 armorLocalScale;  // the status icon's scale when the controller was created

    // --- Virtual operations (a fighter kind's own facade overrides them) -------------------------
    virtual void OnArmorChange(int level, int count);
    virtual void UpdateStatusIcon();
    virtual void ActivateAttack(const AttackHitValues* attackHitValues);
    virtual void ActivateSpecial();
    virtual void StopAttack();
    virtual void TriggerAttack();
    virtual void TriggerFlinch();
    virtual void SetFlinchVariation(int variationIndex);

    // --- Animator parameters ------------------------------------------------------------------
    void TriggerChargeAttack();
    void TriggerDashAttack();
    void TriggerJumpAttack();
    void TriggerSpecialAttack();
    void TriggerEndSpecialAttack();
    void CancelSpecial();
    void StartBlock();
    void EndBlock();
    void TriggerJump();
    void SetToIdle();
    void SetToWalking();
    void SetToRunning();
    void TriggerDodgeRollAnimation();
    void StartDash();
    void EndDash();
    void StartCharge();
    void EndCharge();
    void StartGrab();
    void EndGrab();
    void TriggerGrabThrow();
    void SetBeingGrabbed(bool isBeingGrabbed);
    void SetGrabbedTimer(float time);
    void TriggerPickUp();
    void TriggerThrowItem();
    void TriggerDropItem();
    void SetHasItem(bool hasItem);
    void TriggerKnockBack();
    void SetKnockUpTimer(float timer);
    void TriggerDown();
    void TriggerGetUp();
    void TriggerDeath();
    void TriggerRevive();
    void TriggerSwapIn();
    void TriggerSwapOut();
    void TriggerVictory();
    void SetBlinking(bool isBlinking);
    void SetAnimationSpeed(float speed);

    // --- Animation-event hooks ----------------------------------------------------------------
    void ChangeToWhiteMat() {}
    void BackToOriginalMat() {}
    // Raises the action's invulnerability to 0.5 s; never lowers it.
    void StartDodgeRollInvulnerable();
    void RemoveInvulnerabe();
    void RemoveFragmentArmor();
    void EndDodgeRoll();
    void StartContinuousMovement(const ContinuousMovementData* movementData);
    void StopContinuousMovement();
    void SwapInEnd();
    void SwapOutEnd();
    void PlayAudio(const ClipVolumeData* audioClipVolumeData);
    void SetFlair(const GameFlairValuesContainer* flairValuesContainer);
    void InstantiateObject(const std::string& templateName);
    void InstantiateFlippableObject(const FlippableObjectData* data);
    void InstantiateEffect(InstantiatedEffect* effect);
    void FadeIn(const FadeOptionData& option);
    void FadeOut(const FadeOptionData& option);
    void DisableRootTransform();
    void DisableCharacter();
    void DestroyCharacter();

    // Argument forms for animation events: the record's id as a string (or a reference), looked
    // up in the main registry. Attacks are "AttackHitValues", sounds "sound", movements
    // "continuousMovement", fades "fadeOption", flairs "flair", spawns "flippableObject".
    void ActivateAttackEvent(const engine::MethodArg& arg);
    void StartContinuousMovementEvent(const engine::MethodArg& arg);
    void PlayAudioEvent(const engine::MethodArg& arg);
    void SetFlairEvent(const engine::MethodArg& arg);
    void InstantiateFlippableObjectEvent(const engine::MethodArg& arg);
    void InstantiateEffectEvent(const std::string& templateName);
    void FadeInEvent(const engine::MethodArg& arg);
    void FadeOutEvent(const engine::MethodArg& arg);
    // The record id an event argument names: a string, or a reference's id; "" otherwise.
    static std::string EventArgId(const engine::MethodArg& arg);

    // --- Status icon --------------------------------------------------------------------------
    void OnFlip(bool isFlipped);

    // --- Blinking -----------------------------------------------------------------------------
    // On frames divisible by 3: blinking exactly while invulnerable, grounded and not in special.
    void UpdateBlinking();

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    KLONDERS_METHODS(AnimationController, engine::Component,
                     {"ActivateAttack", &AnimationController::ActivateAttackEvent},
                     {"ActivateSpecial", &AnimationController::ActivateSpecial},
                     {"StopAttack", &AnimationController::StopAttack},
                     {"ChangeToWhiteMat", &AnimationController::ChangeToWhiteMat},
                     {"BackToOriginalMat", &AnimationController::BackToOriginalMat},
                     {"StartDodgeRollInvulnerable", &AnimationController::StartDodgeRollInvulnerable},
                     {"RemoveInvulnerabe", &AnimationController::RemoveInvulnerabe},
                     {"RemoveFragmentArmor", &AnimationController::RemoveFragmentArmor},
                     {"EndDodgeRoll", &AnimationController::EndDodgeRoll},
                     {"StartContinuousMovement", &AnimationController::StartContinuousMovementEvent},
                     {"StopContinuousMovement", &AnimationController::StopContinuousMovement},
                     {"SwapInEnd", &AnimationController::SwapInEnd},
                     {"SwapOutEnd", &AnimationController::SwapOutEnd},
                     {"PlayAudio", &AnimationController::PlayAudioEvent},
                     {"SetFlair", &AnimationController::SetFlairEvent},
                     {"InstantiateObject", &AnimationController::InstantiateObject},
                     {"InstantiateFlippableObject", &AnimationController::InstantiateFlippableObjectEvent},
                     {"InstantiateEffect", &AnimationController::InstantiateEffectEvent},
                     {"FadeIn", &AnimationController::FadeInEvent},
                     {"FadeOut", &AnimationController::FadeOutEvent},
                     {"DisableRootTransform", &AnimationController::DisableRootTransform},
                     {"DisableCharacter", &AnimationController::DisableCharacter},
                     {"DestroyCharacter", &AnimationController::DestroyCharacter})

protected:
    Character* FighterOf() const;
    bool FacesLeft() const;

private:
    void Subscribe();
    // Not copied: a clone subscribes to its own fighter.
    struct Flag {
        bool value = false;
        Flag() = default;
        Flag(const Flag&) {}
        Flag& operator=(const Flag&) { return *this; }
    };
    Flag subscribed_;
    std::map<std::string, engine::Ref<InstantiatedEffect>> effectPrototypes_;
};
